/*
 * Turns saved values into bytes and back, steered by type codes. LoadProperty and SaveProperty
 * handle one value and pass a custom class on to LoadData and SaveData, which walk the class's
 * field descriptions and hand each field the reader or writer itself. The two sides must agree in
 * order and width, because a value's bytes carry no type of their own. One depth counter per
 * reader or writer covers the whole nesting.
 */
#include "save/SaveContent.h"

#include <stdexcept>

#include <fmt/format.h>

#include "save/SaveSchema.h"
#include "tables/FileContent.h"
#include "tables/IOTools.h"

namespace tl {

// ---- SaveReader ------------------------------------------------------------------------------

SaveValue SaveReader::LoadProperty(const ElementType& type) {
  switch (type.mType) {
    case SAVE_DATA_TYPE::Bool:
      return {mReader.readBool()};
    case SAVE_DATA_TYPE::Byte:
      return {mReader.readByte()};
    case SAVE_DATA_TYPE::Short:
      return {mReader.readShort()};
    case SAVE_DATA_TYPE::Int:
    case SAVE_DATA_TYPE::Enum:
      return {mReader.readInt()};
    case SAVE_DATA_TYPE::Long:
      return {mReader.readLong()};
    case SAVE_DATA_TYPE::Float:
      return {mReader.readFloat()};
    case SAVE_DATA_TYPE::String: {
      std::optional<std::string> text = IOTools::readString(mReader);
      // An absent string becomes the none value, which SaveProperty hands back as nullopt, so it
      // stays apart from an empty string.
      if (!text) return {};
      return {std::move(*text)};
    }
    case SAVE_DATA_TYPE::Vector3: {
      engine::Vector3 v;
      v.x = mReader.readFloat();
      v.y = mReader.readFloat();
      v.z = mReader.readFloat();
      return {v};
    }
    case SAVE_DATA_TYPE::CustomClass:
      // A nested object is preceded by its presence flag; SaveDataMgr reads and writes the root
      // without one.
      return LoadData(type.mName, true);
    default:
      fail(fmt::format("未知的值类型:{}", int32_t(type.mType)));
  }
}

SaveValue SaveReader::LoadData(std::string_view className, bool needJudgeNull) {
  if (needJudgeNull && !mReader.readBool()) return {};
  // Looked up in the file's schema, not the program's, so the fields are read as they were laid
  // out when saved.
  const SaveClassData* stored = mHistory.find(className);
  if (!stored) fail("存档未描述的类:" + std::string(className));
  // The root is checked at depth 0, so 64 nested objects pass and the 65th fails before it
  // recurses.
  if (mDepth >= MAX_SAVE_DEPTH) fail("对象嵌套过深:" + std::string(className));
  ++mDepth;
  // The object points at its class description in the history schema, so that schema has to
  // outlive the value.
  SaveObject object{stored, {}};
  object.mFields.reserve(stored->mFields.size());
  for (const auto& field : stored->mFields) object.mFields.push_back(field->LoadContent(*this));
  --mDepth;
  return {std::move(object)};
}

int32_t SaveReader::readCount(size_t minElementBytes) {
  return mReader.readCount(minElementBytes);
}

void SaveReader::fail(const std::string& what) const {
  throw SaveFileError(fmt::format("{} 位置:{}", what, mReader.position()));
}

// ---- SaveWriter ------------------------------------------------------------------------------

void SaveWriter::SaveProperty(const ElementType& type, const SaveValue& value) {
  switch (type.mType) {
    case SAVE_DATA_TYPE::Bool:
      // Here and below, std::get throws std::bad_variant_access when the value holds another type
      // than the code says.
      return mWriter.writeBool(std::get<bool>(value.mData));
    case SAVE_DATA_TYPE::Byte:
      return mWriter.writeByte(std::get<int8_t>(value.mData));
    case SAVE_DATA_TYPE::Short:
      return mWriter.writeShort(std::get<int16_t>(value.mData));
    case SAVE_DATA_TYPE::Int:
    case SAVE_DATA_TYPE::Enum:
      return mWriter.writeInt(std::get<int32_t>(value.mData));
    case SAVE_DATA_TYPE::Long:
      return mWriter.writeLong(std::get<int64_t>(value.mData));
    case SAVE_DATA_TYPE::Float:
      return mWriter.writeFloat(std::get<float>(value.mData));
    case SAVE_DATA_TYPE::String: {
      const std::string* text = std::get_if<std::string>(&value.mData);
      return IOTools::writeString(mWriter,
                                  text ? std::optional<std::string_view>(*text) : std::nullopt);
    }
    case SAVE_DATA_TYPE::Vector3: {
      const auto& v = std::get<engine::Vector3>(value.mData);
      mWriter.writeFloat(v.x);
      mWriter.writeFloat(v.y);
      mWriter.writeFloat(v.z);
      return;
    }
    case SAVE_DATA_TYPE::CustomClass:
      return SaveData(value, true);
    default:
      // A bad code here comes from the program's own schema and is a logic error, whereas the
      // reader blames the file.
      throw std::logic_error(
          fmt::format("SaveWriter.SaveProperty: not a value code {}", int32_t(type.mType)));
  }
}

void SaveWriter::SaveData(const SaveValue& value, bool needJudgeNull) {
  if (value.isNone()) {
    // Without a presence flag there is no byte that could stand for none, so a root must be an
    // object.
    if (!needJudgeNull) throw std::logic_error("SaveWriter.SaveData: the root object is none");
    return mWriter.writeBool(false);
  }
  const auto& object = std::get<SaveObject>(value.mData);
  // Checked before any byte of this object goes out: the reader takes one value per description,
  // so a missing or extra value would shift everything after it.
  if (object.mFields.size() != object.mClass->mFields.size()) {
    throw std::logic_error("SaveWriter.SaveData: " + object.mClass->mName +
                           " has another field count than its description");
  }
  // The same limit as in LoadData. This SaveFileError is caught by SaveDataMgr::writeSaveFile,
  // while the logic errors above pass through it.
  if (mDepth >= MAX_SAVE_DEPTH) throw SaveFileError("对象嵌套过深:" + object.mClass->mName);
  if (needJudgeNull) mWriter.writeBool(true);
  ++mDepth;
  for (size_t i = 0; i < object.mFields.size(); ++i) {
    object.mClass->mFields[i]->SaveContent(*this, object.mFields[i]);
  }
  --mDepth;
}

}  // namespace tl
