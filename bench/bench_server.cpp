// Signed score posts and rank reads per second against taleloom-server over loopback: real HTTP,
// one keep-alive connection per client thread, several threads, with 1 000 000 seeded players.
// The backends side by side: SQLite; PostgreSQL + Redis; two server processes behind one
// PostgreSQL and Redis (the client threads spread over both). Every figure is also given as a
// ratio to GET /health over the same connections in the same run (per_health), so that machines
// of different speed can be compared.
//
// The PostgreSQL cases need TALELOOM_TEST_POSTGRES and TALELOOM_TEST_REDIS
// (eval "$(scripts/test-services start)"); without them they are skipped. TALELOOM_BENCH_PLAYERS
// changes the number of seeded players.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "util/FormSign.h"

namespace {

namespace fs = std::filesystem;

constexpr int kThreads = 8;
constexpr int kRequestsPerThread = 500;
constexpr int kClientPlayers = 500;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

long SeededPlayers() {
  std::string n = Env("TALELOOM_BENCH_PLAYERS");
  return n.empty() ? 1000000 : std::atol(n.c_str());
}

// A key of this run only, handed to the servers it starts through their environment.
const std::string& Key() {
  static const std::string key = [] {
    std::random_device device;
    return fmt::format("{:08x}{:08x}", device(), device());
  }();
  return key;
}

int FreePort() {
  static int next = 18650 + static_cast<int>(getpid() % 2000) * 4;
  return next++;
}

// A taleloom-server process of this benchmark, stopped (SIGTERM, then waited for) at the end.
class ServerProcess {
 public:
  ServerProcess(const std::vector<std::string>& args, int port, const std::string& logFile)
      : port_(port) {
    const std::string key = Key();  // made before the fork, so that both sides sign alike
    pid_ = fork();
    if (pid_ == 0) {
      // The server logs every request; the benchmark keeps that out of its own output.
      int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (log >= 0) dup2(log, 2);
      setenv("TALELOOM_LEADERBOARD_KEY", key.c_str(), 1);
      setenv("TALELOOM_ANALYTICS_KEY", key.c_str(), 1);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~ServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Waits (up to a minute) until GET /health answers.
  bool Ready() const {
    httplib::Client client("127.0.0.1", port_);
    for (int i = 0; i < 600; ++i) {
      if (auto res = client.Get("/health"); res && res->status == 200) return true;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  int Port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_;
};

struct Backend {
  std::string error;  // set when the backend cannot run here
  std::vector<std::unique_ptr<ServerProcess>> servers;
  std::vector<std::string> uids;  // players the clients log in as
};

std::string Timestamp(int64_t offset = 0) {
  return std::to_string(static_cast<int64_t>(std::time(nullptr)) + offset);
}

std::string Body(tl::FormFields fields) {
  fields.emplace_back("sign", tl::FormSign(fields, Key()));
  std::string body;
  for (const auto& [k, v] : fields) {
    if (!body.empty()) body += '&';
    body += k + "=" + httplib::detail::encode_query_param(v);
  }
  return body;
}

// The settings file of the benchmark's servers: no rate limit stands between the clients and
// the store.
std::string WriteConfig(const fs::path& dir) {
  fs::path file = dir / "bench.conf";
  std::ofstream(file)
      << "analytics_appid = bench0appid\naddress_rate = 1000000\naddress_burst = 1000000\n"
         "uid_rate = 1000000\nuid_burst = 1000000\n";
  return file.string();
}

std::vector<std::string> ServerArgs(const std::string& config, const std::string& store,
                                    const std::string& redis, int port) {
  std::vector<std::string> args{
      TL_SERVER_BIN, "--config", config, "--listen", fmt::format("127.0.0.1:{}", port),
      "--store",     store};
  if (!redis.empty()) args.insert(args.end(), {"--redis", redis});
  return args;
}

bool Seed(const std::string& config, const std::string& store, const std::string& redis,
          std::string& error) {
  std::string command =
      fmt::format("'{}' --config '{}' --store '{}'{} seed --players {}", TL_SERVER_BIN, config,
                  store, redis.empty() ? "" : " --redis '" + redis + "'", SeededPlayers());
  if (std::system(command.c_str()) != 0) {
    error = "seeding failed: " + command;
    return false;
  }
  return true;
}

// Logs kClientPlayers players in through the first server.
bool LoginPlayers(Backend& backend) {
  httplib::Client client("127.0.0.1", backend.servers[0]->Port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  for (int i = 0; i < kClientPlayers; ++i) {
    std::string body = Body({{"macKey", fmt::format("bench-mac-{}", i)},
                             {"accessToken", fmt::format("bench-token-{}", i)},
                             {"timestamp", Timestamp()}});
    auto res = client.Post("/leaderboard/login", body, "application/x-www-form-urlencoded");
    if (!res || res->status != 200) {
      backend.error = fmt::format("login failed: {}", res ? res->body : "no answer");
      return false;
    }
    backend.uids.push_back(nlohmann::json::parse(res->body)["data"]["uid"].get<std::string>());
  }
  return true;
}

// sqlite, pgredis (one server), pgredis2 (two servers on one database and Redis); started and
// seeded on first use, kept for the other benchmarks of the run.
Backend& GetBackend(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Backend>> backends;
  auto& slot = backends[name];
  if (slot) return *slot;
  slot = std::make_unique<Backend>();
  Backend& b = *slot;
  fs::path dir = fs::temp_directory_path() / fmt::format("taleloom-bench-{}-{}", getpid(), name);
  fs::create_directories(dir);
  std::string config = WriteConfig(dir);
  std::string store;
  std::string redis;
  int count = 1;
  if (name == "sqlite") {
    store = "sqlite:" + (dir / "bench.sqlite").string();
  } else {
    store = Env("TALELOOM_TEST_POSTGRES");
    redis = Env("TALELOOM_TEST_REDIS");
    if (store.empty() || redis.empty()) {
      b.error =
          "TALELOOM_TEST_POSTGRES and TALELOOM_TEST_REDIS are unset (eval "
          "\"$(scripts/test-services start)\")";
      return b;
    }
    // A schema of this run, so that the seeded players of one run are not counted in the next.
    std::string schema = fmt::format("bench_{}_{}", getpid(), name);
    std::string admin =
        fmt::format("psql -q '{}' -c 'DROP SCHEMA IF EXISTS {} CASCADE; CREATE SCHEMA {}'", store,
                    schema, schema);
    if (std::system(admin.c_str()) != 0) {
      b.error = "cannot make the benchmark's schema: " + admin;
      return b;
    }
    store +=
        (store.find('?') == std::string::npos ? "?" : "&") + ("options=-csearch_path%3D" + schema);
    count = name == "pgredis2" ? 2 : 1;
  }
  if (!Seed(config, store, redis, b.error)) return b;
  for (int i = 0; i < count; ++i) {
    int port = FreePort();
    b.servers.push_back(
        std::make_unique<ServerProcess>(ServerArgs(config, store, redis, port), port,
                                        (dir / fmt::format("server-{}.log", port)).string()));
    if (!b.servers.back()->Ready()) {
      b.error = "the server did not start: " +
                fmt::format("{}", fmt::join(ServerArgs(config, store, redis, port), " "));
      return b;
    }
  }
  LoginPlayers(b);
  return b;
}

enum class Op { Health, SaveScore, Rank };

// One request of the operation; each (player, timestamp offset, score) is used once, so no
// request meets the replay guard.
bool Request(httplib::Client& client, Op op, const std::string& uid, int64_t offset,
             int64_t score) {
  constexpr const char* kForm = "application/x-www-form-urlencoded";
  httplib::Result res =
      op == Op::Health ? client.Get("/health")
      : op == Op::SaveScore
          ? client.Post("/leaderboard/saveScore",
                        Body({{"uid", uid},
                              {"timestamp", Timestamp(offset)},
                              {"score", std::to_string(score)}}),
                        kForm)
          : client.Post("/leaderboard/getScoreRank",
                        Body({{"uid", uid}, {"timestamp", Timestamp(offset)}}), kForm);
  return res && res->status == 200;
}

// Runs kThreads × kRequestsPerThread requests of op at once; returns the seconds they took, and
// counts failed requests.
double Burst(Backend& b, std::vector<std::unique_ptr<httplib::Client>>& clients, Op op,
             std::atomic<int64_t>& turn, std::atomic<int>& failed) {
  auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRequestsPerThread; ++i) {
        int64_t n = turn++;
        // Player, then one of the 601 timestamps the service accepts: unique signatures.
        const std::string& uid = b.uids[static_cast<size_t>(n % kClientPlayers)];
        int64_t offset = (n / kClientPlayers) % 560 - 280;
        if (!Request(*clients[static_cast<size_t>(t)], op, uid, offset, (n * 7919) % 1000000))
          ++failed;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Server(benchmark::State& state, const std::string& backendName, Op op) {
  Backend& b = GetBackend(backendName);
  if (!b.error.empty()) {
    state.SkipWithError(b.error.c_str());
    return;
  }
  std::vector<std::unique_ptr<httplib::Client>> clients;
  for (int t = 0; t < kThreads; ++t) {
    auto client = std::make_unique<httplib::Client>(
        "127.0.0.1", b.servers[static_cast<size_t>(t) % b.servers.size()]->Port());
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    clients.push_back(std::move(client));
  }
  static std::atomic<int64_t> turn{0};
  std::atomic<int> failed{0};
  double opSeconds = 0;
  double healthSeconds = 0;
  for (auto _ : state) {
    healthSeconds += Burst(b, clients, Op::Health, turn, failed);
    double seconds = Burst(b, clients, op, turn, failed);
    opSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  const double requests = static_cast<double>(state.iterations()) * kThreads * kRequestsPerThread;
  state.SetItemsProcessed(static_cast<int64_t>(requests));
  state.counters["per_s"] = requests / opSeconds;
  state.counters["health_per_s"] = requests / healthSeconds;
  state.counters["per_health"] = healthSeconds / opSeconds;
  state.counters["failed"] = failed.load();
  state.SetLabel(fmt::format("{} servers, {} client threads, {} seeded players", b.servers.size(),
                             kThreads, SeededPlayers()));
}

void RegisterAll() {
  for (const char* backend : {"sqlite", "pgredis", "pgredis2"}) {
    for (auto [name, op] :
         {std::pair{"saveScore", Op::SaveScore}, std::pair{"getScoreRank", Op::Rank}}) {
      benchmark::RegisterBenchmark(fmt::format("{}/{}", backend, name).c_str(), BM_Server,
                                   std::string(backend), op)
          ->UseManualTime()
          ->Iterations(2)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
