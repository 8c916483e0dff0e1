// AndroidSDKStr: the names of the messages the Java side sends back.
#pragma once

#include <string_view>

namespace tl::AndroidSDKStr {

// OnGetMessage compares the "head" text of a JSON message with such values whole and
// case-sensitively. A head without a branch there is only logged, so a value must match the
// sender's spelling letter for letter.
inline constexpr std::string_view GET_DYNAMIC_UPDATE_FAILED_ZIP = "get_dynamic_update_failed_zip";
inline constexpr std::string_view GET_DYNAMIC_UPDATE_SUCCESS_ZIP = "get_dynamic_update_success_zip";
inline constexpr std::string_view GET_DYNAMIC_UPDATE_TOTAL_SIZE_ZIP =
    "get_dynamic_update_total_size_zip";
// The plain "get_dynamic_update_per" is a prefix of this value, so telling the two apart takes a
// comparison of the whole text, not of its start.
inline constexpr std::string_view GET_DYNAMIC_UPDATE_PER_ZIP = "get_dynamic_update_per_zip";
// The value spells out "current", unlike the constant's name.
inline constexpr std::string_view CURR_BATTERY = "current_battery";
inline constexpr std::string_view GET_SERVER_LIST_SUCCESS = "get_server_list_success";
inline constexpr std::string_view GET_SERVER_LIST_FAILED = "get_server_list_failed";
inline constexpr std::string_view GET_DYNAMIC_UPDATE_TOTAL_SIZE = "get_dynamic_update_total_size";
inline constexpr std::string_view GET_DYNAMIC_UPDATE_PER = "get_dynamic_update_per";
inline constexpr std::string_view GET_CHANGE_ORDER = "get_change_order";
inline constexpr std::string_view SHARE_SUCCESS = "share_success";
// Ends in "fail", while the other failure values here end in "failed" or "failed_zip"; do not
// build it from the constant's name.
inline constexpr std::string_view SHARE_FAILED = "share_fail";
inline constexpr std::string_view GET_MAINTAINNOTICE = "get_maintainnotice";
inline constexpr std::string_view GET_DYNAMIC_UPDATE_FAILED = "get_dynamic_update_failed";
inline constexpr std::string_view GET_DYNAMIC_UPDATE_SUCCESS = "get_dynamic_update_success";
inline constexpr std::string_view DATA_SUCCESS = "data_success";
// The value has a "record_" prefix that the name lacks, and its ending is spelled "sucess".
inline constexpr std::string_view VEDIO_SUCCESS = "record_vedio_sucess";
inline constexpr std::string_view VEDIO_FAILED = "record_vedio_failed";
inline constexpr std::string_view LOGIN_SUCCESS = "login_success";
inline constexpr std::string_view LOGIN_FAILED = "login_failed";
// A cancel has its own value beside success and failure, so a check for "login_failed" does not
// cover it. The auth values follow the same split.
inline constexpr std::string_view LOGIN_CANCEL = "login_cancel";
inline constexpr std::string_view AUTH_SUCCESS = "auth_success";
inline constexpr std::string_view AUTH_FAILED = "auth_failed";
inline constexpr std::string_view AUTH_CANCEL = "auth_cancel";
inline constexpr std::string_view AUTH_LOGOUT = "auth_logout";
// The text matched is "auth_chage", one letter shorter than the name suggests.
inline constexpr std::string_view AUTH_CHANGE = "auth_chage";
inline constexpr std::string_view AUTH_STATUS = "auth_status";
inline constexpr std::string_view USER_INFO = "user_info";
inline constexpr std::string_view USER_FRIENDS = "user_friends";
inline constexpr std::string_view GET_PLATFORM_SUCCESS = "get_platform_success";
inline constexpr std::string_view GET_PLATFORM_USERID_SUCCESS = "get_platform_userid_success";
// The value is "user_session", without the "id" of the name.
inline constexpr std::string_view USER_SESSION_ID = "user_session";
inline constexpr std::string_view GET_APP_INFO = "get_app_info";
inline constexpr std::string_view GET_MEMORY = "get_memory";
inline constexpr std::string_view START_PLAYVEDIO = "start_playvedio";
inline constexpr std::string_view REGISTER_MAIL_SUCCESS = "register_mail_success";
inline constexpr std::string_view REGISTER_MAIL_FAILED = "register_mail_failed";
inline constexpr std::string_view BIND_MAIL_SUCCESS = "bind_mail_success";
inline constexpr std::string_view BIND_MAIL_FAILED = "bind_mail_failed";
inline constexpr std::string_view BIND_FACEBOOK_SUCCESS = "bind_facebook_success";
inline constexpr std::string_view BIND_FACEBOOK_FAILED = "bind_facebook_failed";
inline constexpr std::string_view CHANGE_PASSWORD_SUCCESS = "change_password_success";
inline constexpr std::string_view CHANGE_PASSWORD_FAILED = "change_password_failed";
inline constexpr std::string_view GET_LAST_LOGIN_ACCOUNT = "get_last_login_account";
inline constexpr std::string_view GET_BIND_TYPE = "get_bind_type";
// The rewarded load messages set or clear the flag that showReward tests before it calls the
// activity.
inline constexpr std::string_view LOAD_REWARDED_ADS_SUCCESS = "load_rewarded_ads_success";
inline constexpr std::string_view LOAD_REWARDED_ADS_FAILED = "load_rewarded_ads_failed";
// Ends a rewarded show: the success callback runs, the failure callback is dropped and game time
// resumes.
inline constexpr std::string_view SHOW_REWARDED_ADS_SUCCESS = "show_rewarded_ads_success";
inline constexpr std::string_view SHOW_REWARDED_ADS_FAILED = "show_rewarded_ads_failed";
// Allows showInterstitialAds to go ahead; until this message arrives it only prompts.
inline constexpr std::string_view LOAD_INTERSTITIAL_ADS_SUCCESS = "load_interstitial_ads_success";
inline constexpr std::string_view LOAD_INTERSTITIAL_ADS_FAILED = "load_interstitial_ads_failed";
// Both interstitial show outcomes clear the loaded flag, so another load message is needed before
// the next show.
inline constexpr std::string_view SHOW_INTERSTITIAL_ADS_SUCCESS = "show_interstitial_ads_success";
inline constexpr std::string_view SHOW_INTERSTITIAL_ADS_FAILED = "show_interstitial_ads_failed";
// Separate from "share_success": neither value stands for the other.
inline constexpr std::string_view SHARE_LINK_SUCCESS = "share_link_success";
inline constexpr std::string_view SHARE_LINK_FAILED = "share_link_failed";

}  // namespace tl::AndroidSDKStr
