#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "common/platform.h"

namespace {

// Sets a variable of the environment for one test and puts it back after.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : variable(name) {
    if (const char* old = getenv(name)) before = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
  ~EnvironmentVariable() {
    if (before) {
      setenv(variable, before->c_str(), 1);
    } else {
      unsetenv(variable);
    }
  }

 private:
  const char* variable;
  std::optional<std::string> before;
};

// The code page of the language of the first of LC_ALL, LC_CTYPE and LANG
// that is set and not empty, as Windows gives each language its own.
TEST(PlatformTest, UserCodePageFromTheFirstLocaleVariableSet) {
  struct {
    const char* all;
    const char* ctype;
    const char* lang;
    int page;
  } cases[] = {
      {"ru_RU.UTF-8", "el_GR.UTF-8", "pl_PL.UTF-8", 1251},
      {"", "el_GR.UTF-8", "pl_PL.UTF-8", 1253},
      {nullptr, "", "pl_PL.UTF-8", 1250},
      {nullptr, nullptr, "tr_TR", 1254},
      {"ja_JP.UTF-8", nullptr, nullptr, 932},
      {"zh_TW.UTF-8", nullptr, nullptr, 950},
      {"zh_CN.GB2312", nullptr, nullptr, 936},
      {"sr_RS.UTF-8@latin", nullptr, nullptr, 1250},
      {"sr_RS.UTF-8", nullptr, nullptr, 1251},
      {"de_DE.UTF-8", nullptr, "ru_RU", 1252},
      {"C", nullptr, "ru_RU", 1252},
      {nullptr, nullptr, nullptr, 1252},
  };
  for (const auto& c : cases) {
    EnvironmentVariable all("LC_ALL", c.all);
    EnvironmentVariable ctype("LC_CTYPE", c.ctype);
    EnvironmentVariable lang("LANG", c.lang);
    EXPECT_EQ(userCodePage(), c.page)
        << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
