// The manual pages are kept true: each command's options in its --help and in its page's section
// are the same, and every program and page name the project's version.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace {

// The status stays -1 when the command could not be started or did not exit normally, so a
// comparison with 0 fails in both cases.
struct Output {
  int status = -1;
  std::string text;
};

// The shell joins error output to the text, for use in failure messages, and gives the program an
// empty input, so one that reads its input cannot hang the test.
Output run(const std::string& command) {
  Output out;
  FILE* pipe = popen((command + " 2>&1 </dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  // Read to the end before pclose: closing the pipe early could stop the program with SIGPIPE and
  // spoil its status.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.text.append(buffer, n);
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// A page that cannot be opened reads as empty text, so the searches in it find nothing and the
// tests fail there.
std::string readPage(const std::string& page) {
  std::ifstream in(std::string(TL_MAN_DIR) + "/" + page);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The long options a --help lists: the first option of each line of its "Options:" block.
std::set<std::string> helpOptions(const std::string& help) {
  std::set<std::string> options;
  // The text has to contain "Options:", since substr throws when find returns npos.
  std::istringstream lines(help.substr(help.find("Options:")));
  // Only an option right after the indentation counts: "  -h,--help" gives "help", while one named
  // within a description is passed over.
  const std::regex option(R"(^\s+(?:-[A-Za-z],)?--([a-z][a-z0-9-]*))");
  std::smatch m;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, m, option)) options.insert(m[1]);
  return options;
}

// The long options of one section of a page (".SH NAME" up to the next ".SH"): those that head
// a tagged paragraph (the line after ".TP"), or with `anywhere` every one the section names.
std::set<std::string> pageOptions(const std::string& page, const std::string& section,
                                  bool anywhere) {
  std::set<std::string> options;
  // The newline belongs to the heading, so "OPTIONS" matches neither ".SH STORY OPTIONS" nor a
  // longer title that begins with the word.
  const std::string head = ".SH " + section + "\n";
  const size_t start = page.find(head);
  if (start == std::string::npos) return options;
  // For the last section this is npos, and substr then takes everything up to the end of the page.
  const size_t end = page.find("\n.SH ", start + head.size());
  std::istringstream lines(page.substr(start, end - start));
  // The page writes each hyphen as a backslash and a hyphen: "\-\-dry\-run" is captured as
  // "dry\-run" and stored as "dry-run", the form the help gives.
  const std::regex option(R"(\\-\\-([a-z](?:[a-z0-9]|\\-)*))");
  bool tagged = false;
  for (std::string line; std::getline(lines, line);) {
    if (anywhere || tagged)
      for (std::sregex_iterator it(line.begin(), line.end(), option), none; it != none; ++it)
        options.insert(std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-"));
    // Set after the line has been searched, so it holds for the next line only.
    tagged = line == ".TP";
  }
  return options;
}

struct Page {
  const char* program;
  const char* arguments;
  const char* page;
  const char* section;
};

TEST(ManPages, EachCommandsOptionsAreTheOnesItsPageDescribes) {
  const Page pages[] = {
      {TALELOOM_BIN, "--help", "taleloom.6", "OPTIONS"},
      {TALELOOM_BIN, "story --help", "taleloom.6", "STORY OPTIONS"},
      {TALELOOM_BIN, "lint --help", "taleloom.6", "LINT OPTIONS"},
      {TABLEC_BIN, "--help", "tablec.1", "OPTIONS"},
      {TABLEC_BIN, "build --help", "tablec.1", "BUILD OPTIONS"},
      {TABLEC_BIN, "dump --help", "tablec.1", "DUMP OPTIONS"},
      {SERVER_BIN, "--help", "taleloom-server.8", "OPTIONS"},
  };
  // The sets must be equal, so an option fails the test whether it is missing from the page or
  // from the help.
  for (const Page& p : pages) {
    SCOPED_TRACE(std::string(p.page) + " " + p.section);
    const Output help = run(std::string(p.program) + " " + p.arguments);
    ASSERT_EQ(help.status, 0) << help.text;
    EXPECT_EQ(helpOptions(help.text), pageOptions(readPage(p.page), p.section, false));
  }
}

TEST(ManPages, TheServicesCommandsNameTheirOptions) {
  const std::string page = readPage("taleloom-server.8");
  for (const char* command : {"gift add --help", "seed --help"}) {
    SCOPED_TRACE(command);
    const Output help = run(std::string(SERVER_BIN) + " " + command);
    ASSERT_EQ(help.status, 0) << help.text;
    // Both commands share this section, so it is searched for any mention, and only in one
    // direction: an option in the help must be named there, but not the reverse.
    const std::set<std::string> described = pageOptions(page, "COMMANDS", true);
    for (const std::string& option : helpOptions(help.text)) {
      if (option == "help") continue;
      EXPECT_TRUE(described.count(option)) << "--" << option;
    }
  }
}

TEST(ManPages, ProgramsAndPagesShowTheProjectsVersion) {
  const std::string version = TL_PROJECT_VERSION;
  for (const auto& [program, name] :
       {std::pair{TALELOOM_BIN, "taleloom"}, std::pair{TABLEC_BIN, "tablec"},
        std::pair{SERVER_BIN, "taleloom-server"}}) {
    const Output out = run(std::string(program) + " --version");
    EXPECT_EQ(out.status, 0) << out.text;
    // rfind from position 0 tests the start of the text only; anything may follow the version.
    EXPECT_EQ(out.text.rfind(std::string(name) + " " + version, 0), 0u) << out.text;
  }
  // All three pages carry the same quoted string, with "taleloom" in it even on the pages of the
  // other programs.
  for (const char* page : {"taleloom.6", "tablec.1", "taleloom-server.8"})
    EXPECT_NE(readPage(page).find("\"taleloom " + version + "\""), std::string::npos) << page;
}

}  // namespace
