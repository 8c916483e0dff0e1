// Helpers of the service's tests: a temporary folder, the real taleloom-server process started
// on a free loopback port (read from its start line), its commands run to their end, and signed
// forms posted with an httplib client.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "util/FormSign.h"

extern char** environ;

namespace tl::server::test {

namespace fs = std::filesystem;

inline const std::string kLeaderboardKey = "test-leaderboard-key";
inline const std::string kAnalyticsKey = "test-analytics-key";
inline const std::string kAppid = "test-appid";

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tl-server-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(mPath, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return mPath; }
  std::string operator/(const std::string& name) const { return (mPath / name).string(); }

 private:
  fs::path mPath;
};

// A settings file with the test's keys; extra lines (e.g. "rank_limit = 3") are appended.
inline std::string WriteSettings(const TempFolder& folder, const std::string& extra = "") {
  const std::string path = folder / "test.conf";
  std::ofstream(path) << "leaderboard_key = " << kLeaderboardKey << "\n"
                      << "analytics_key = " << kAnalyticsKey << "\n"
                      << "analytics_appid = " << kAppid << "\n"
                      << "address_rate = 1000\naddress_burst = 1000\n"
                      << "uid_rate = 1000\nuid_burst = 1000\n"
                      << extra;
  return path;
}

// The environment of the process: this one's, without the keys, with the data folder set.
inline std::vector<std::string> ServerEnvironment(const TempFolder& folder) {
  std::vector<std::string> env;
  for (char** each = environ; *each; ++each) {
    const std::string entry = *each;
    if (entry.starts_with("TALELOOM_")) continue;
    env.push_back(entry);
  }
  env.push_back("TALELOOM_DATA=" + (folder / "data"));
  return env;
}

// Starts taleloom-server with args, its stderr (and stdout) in logPath; returns the pid.
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::string& logPath) {
  std::vector<std::string> argv = {TALELOOM_SERVER_BIN};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argp;
  for (auto& arg : argv) argp.push_back(arg.data());
  argp.push_back(nullptr);
  std::vector<std::string> envCopy = env;
  std::vector<char*> envp;
  for (auto& entry : envCopy) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("posix_spawn failed");
  return pid;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The exit code of a process that ended normally, or 1000 + the signal that ended it.
inline int WaitExit(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

struct CommandResult {
  int exitCode = -1;
  std::string output;
};

// Runs a taleloom-server command to its end.
inline CommandResult RunCommand(const TempFolder& folder, const std::vector<std::string>& args) {
  const std::string log = folder / "command.log";
  fs::remove(log);
  const pid_t pid = Spawn(args, ServerEnvironment(folder), log);
  CommandResult result;
  result.exitCode = WaitExit(pid);
  result.output = ReadFile(log);
  return result;
}

struct Reply {
  int status = 0;
  nlohmann::json body;
};

// The running service.
class ServerProcess {
 public:
  // extraEnv: NAME=VALUE entries added to the process's environment.
  ServerProcess(const TempFolder& folder, const std::vector<std::string>& args,
                const std::vector<std::string>& extraEnv = {}) {
    mLog = folder / ("server-" + std::to_string(sCount++) + ".log");
    std::vector<std::string> env = ServerEnvironment(folder);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    mPid = Spawn(args, env, mLog);
    // The start line gives the port; give up when the process ends or after ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string log = ReadFile(mLog);
      const auto line = log.find("taleloom-server: listening on ");
      const auto end = log.find('\n', line);
      if (line != std::string::npos && end != std::string::npos) {
        const std::string address = log.substr(line, end - line);
        mPort = std::stoi(address.substr(address.rfind(':') + 1));
        return;
      }
      int status = 0;
      if (waitpid(mPid, &status, WNOHANG) == mPid) {
        mPid = 0;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "taleloom-server did not start:\n" << ReadFile(mLog);
  }
  ~ServerProcess() {
    if (mPid > 0) Stop(SIGKILL);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return mPort; }
  std::string log() const { return ReadFile(mLog); }

  // Sends the signal and returns the exit code (see WaitExit).
  int Stop(int signal = SIGTERM) {
    if (mPid <= 0) return -1;
    kill(mPid, signal);
    const int code = WaitExit(mPid);
    mPid = 0;
    return code;
  }

  Reply PostBody(const std::string& path, const std::string& body) const {
    httplib::Client client("127.0.0.1", mPort);
    client.set_read_timeout(5, 0);
    const auto result = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (!result) {
      ADD_FAILURE() << "no answer to " << path;
      return {};
    }
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
  }
  // Posts the fields with their signature added.
  Reply Post(const std::string& path, FormFields fields, const std::string& key) const {
    fields.emplace_back("sign", FormSign(fields, key));
    return PostBody(path, Encode(fields));
  }

  static std::string Encode(const FormFields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
      if (!body.empty()) body += '&';
      body += httplib::detail::encode_query_param(key) + "=" +
              httplib::detail::encode_query_param(value);
    }
    return body;
  }

 private:
  std::string mLog;
  pid_t mPid = 0;
  int mPort = 0;
  static inline int sCount = 0;
};

// Unix seconds now; each call a second earlier than the last, so that forms made in the same
// second still differ (the service refuses a repeated signature).
inline std::string Timestamp() {
  static int64_t back = 0;
  const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  back = (back + 1) % 200;
  return std::to_string(now - back);
}

}  // namespace tl::server::test
