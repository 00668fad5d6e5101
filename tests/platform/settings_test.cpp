/*
 * Checks how Settings lays a TOML file over its built-in defaults, which values it refuses, and
 * what its errors, warnings and descriptions reveal. Many tests write a small file into a TempDir,
 * load it, and look at the returned optional and the error text, which for a mistake in the file
 * must start with its path and line. A LogCapture has to be built before the load it watches,
 * because it holds only later lines. Expected line numbers are counted in the literal texts, so
 * adding a line to one of those moves them.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "platform/prefs_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using testing::LogCapture;
using testing::TempDir;
using testing::WriteFile;

// Climbs two levels from the fixtures folder: /src/tests/fixtures gives
// /src/config/settings.default.toml. A trailing slash in DRAVOLIN_FIXTURES would use up one of the
// two steps.
fs::path CommittedDefaultsFile() {
  return fs::path(DRAVOLIN_FIXTURES).parent_path().parent_path() / "config" /
         "settings.default.toml";
}

// True for an empty text as well, so a caller has to check the length too. The lambda takes
// unsigned char because isxdigit is undefined for negative values other than EOF.
bool IsHex(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isxdigit(c) != 0; });
}

TEST(Settings, DefaultsHoldEveryDeploymentSetting) {
  const Settings defaults = Settings::Defaults();
  const char* const urls[] = {"config.common_host", "config.category_host", "links.more_games_url",
                              "links.facebook_url", "links.twitter_url",    "links.instagram_url",
                              "links.youtube_url"};
  for (const char* key : urls) {
    SCOPED_TRACE(key);
    // rfind from position 0 can match only at the very start, which makes it a prefix test. The
    // same form checks the start of error messages further down.
    EXPECT_EQ(defaults.GetString(key).rfind("https://", 0), 0u);
  }
  // Hosts only: the game adds the documents' paths itself.
  EXPECT_EQ(defaults.KeysUnder("config"),
            (std::vector<std::string>{"config.category_host", "config.common_host"}));
  EXPECT_EQ(defaults.GetString("config.common_host").find('/', 8), std::string::npos);

  // Comparing lengths means a failure prints two numbers and not the key. The unit ids below are
  // checked the same way.
  EXPECT_EQ(defaults.GetString("ads.sdk_key").size(), 86u);
  for (const char* unit :
       {"ads.interstitial_unit", "ads.rewarded_unit", "ads.banner_unit", "ads.app_open_unit"}) {
    SCOPED_TRACE(unit);
    const std::string id = defaults.GetString(unit);
    EXPECT_EQ(id.size(), 16u);
    EXPECT_TRUE(IsHex(id));
  }
  EXPECT_EQ(defaults.GetString("links.store_prefix"), "market://details?id=");
  EXPECT_EQ(defaults.GetString("links.package_id"), "com.dravolin.game");
}

TEST(Settings, BuiltInDefaultsAreTheCommittedFile) {
  LogCapture log;
  std::string error;
  std::optional<Settings> committed = Settings::Load(CommittedDefaultsFile(), &error);
  ASSERT_TRUE(committed) << error;
  // A warning here means a key that the built-in defaults do not know. The comparison below could
  // not tell that case from a changed value.
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty())
      << "the committed file has keys the build lacks";
  EXPECT_EQ(*committed, Settings::Defaults()) << "the built-in copy is out of date";
}

TEST(Settings, FileOverridesDefaultsKeyByKey) {
  TempDir dir;
  const fs::path file = dir / "deploy.toml";
  WriteFile(file,
            "[ads]\n"
            "sdk_key = \"deployment-key\"\n"
            "\n"
            "[links]\n"
            "facebook_url = \"https://facebook.com/dravolin\"\n"
            "\n"
            "[config]\n"
            "category_host = \"http://cfg.example.com:8080\"\n"
            "timeout_seconds = 5\n"
            "mirrors = [\"https://a.example.com\", \"https://b.example.com\"]\n"
            "verbose = true\n"
            "retry_factor = 1.5\n");
  LogCapture log;
  std::string error;
  std::optional<Settings> settings = Settings::Load(file, &error);
  ASSERT_TRUE(settings) << error;
  const Settings defaults = Settings::Defaults();

  EXPECT_EQ(settings->GetString("ads.sdk_key"), "deployment-key");
  EXPECT_EQ(settings->GetString("links.facebook_url"), "https://facebook.com/dravolin");
  EXPECT_EQ(settings->GetString("config.category_host"), "http://cfg.example.com:8080");
  // The file has all three of these tables but not these keys, so a table in the file must be
  // merged into the default one and not replace it.
  for (const char* kept :
       {"ads.rewarded_unit", "links.twitter_url", "links.package_id", "config.common_host"}) {
    SCOPED_TRACE(kept);
    EXPECT_EQ(settings->GetString(kept), defaults.GetString(kept));
  }

  // Keys the defaults do not have are kept, each reported as unknown with its line.
  EXPECT_EQ(settings->GetInt("config.timeout_seconds"), 5);
  EXPECT_TRUE(settings->GetBool("config.verbose"));
  EXPECT_DOUBLE_EQ(settings->GetDouble("config.retry_factor"), 1.5);
  EXPECT_EQ(settings->GetStringList("config.mirrors"),
            (std::vector<std::string>{"https://a.example.com", "https://b.example.com"}));
  auto warnings = log.Lines(LogLevel::Warning);
  // One warning each for timeout_seconds, mirrors, verbose and retry_factor. The three overridden
  // keys are known and must add none.
  ASSERT_EQ(warnings.size(), 4u);
  auto timeoutWarning = std::find_if(warnings.begin(), warnings.end(), [](const auto& line) {
    return line.text.find("config.timeout_seconds") != std::string::npos;
  });
  // Has to be an ASSERT, since the next check dereferences the iterator. timeout_seconds stands on
  // the ninth line of the text above, blank lines included, hence ":9:".
  ASSERT_NE(timeoutWarning, warnings.end());
  EXPECT_NE(timeoutWarning->text.find(file.string() + ":9:"), std::string::npos)
      << timeoutWarning->text;
}

TEST(Settings, TypedLookupsGiveTheDefaultForMissingOrOtherKinds) {
  const Settings defaults = Settings::Defaults();
  EXPECT_FALSE(defaults.Has("ads.no_such_unit"));
  EXPECT_EQ(defaults.GetString("ads.no_such_unit", "none"), "none");
  EXPECT_EQ(defaults.GetInt("config.no_such_count", 3), 3);
  EXPECT_TRUE(defaults.GetBool("config.no_such_flag", true));
  EXPECT_TRUE(defaults.GetStringList("config.no_such_list").empty());

  EXPECT_TRUE(defaults.Has("links.package_id"));
  // The key exists but holds a text, so the number lookup must return the caller's 9 and neither
  // fail nor convert.
  EXPECT_EQ(defaults.GetInt("links.package_id", 9), 9);
  EXPECT_FALSE(defaults.GetBool("links.package_id", false));
  EXPECT_FALSE(defaults.Has("links")) << "tables are not settings";
}

TEST(Settings, MalformedFileIsAnErrorNamingFileAndLine) {
  struct Case {
    const char* name;
    const char* text;
    int line;
    const char* says;  // part of the message, or empty to check only the place
  };
  const Case cases[] = {
      {"value missing", "[ads]\nsdk_key = \"a\"\nbanner_unit =\n", 3, ""},
      {"text not closed", "[config]\n\ncommon_host = \"https://x\n", 3, ""},
      {"key twice", "[links]\npackage_id = \"a\"\npackage_id = \"b\"\n", 3, ""},
      {"kind differs from the default", "[ads]\n\nsdk_key = 42\n", 3, "ads.sdk_key must be a text"},
      {"table where a value belongs", "\n[ads.sdk_key]\nx = 1\n", 2, "must be a value"},
      {"value where a table belongs", "links = \"x\"\n", 1, "links must be a table"},
      {"a date", "[config]\nstarts = 2024-01-01\n", 2, "dates and times"},
      {"list of numbers", "[config]\nhosts = [\"a\",\n  2]\n", 3, "only texts"},
      {"mode not one of its choices", "[network]\nreachability = \"wifi\"\n", 2,
       "network.reachability must be one of \"auto\", \"online\", \"offline\", not \"wifi\""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / "broken.toml";
    // Each case overwrites the same file, which works because WriteFile truncates it first.
    WriteFile(file, c.text);
    std::string error;
    EXPECT_FALSE(Settings::Load(file, &error));
    const std::string place = file.string() + ":" + std::to_string(c.line) + ":";
    EXPECT_EQ(error.rfind(place, 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(Settings, ConfigurationHostsMustBeHttpOrHttpsHostsWithAnOptionalPort) {
  struct Case {
    const char* value;
    const char* says;  // empty: accepted
  };
  const Case cases[] = {
      {"https://config.example.com", ""},
      {"http://127.0.0.1:8080", ""},
      {"HTTPS://config.example.com", "must start with http:// or https://"},
      {"ftp://config.example.com", "must start with http:// or https://"},
      {"file:///etc", "must start with http:// or https://"},
      {"config.example.com", "must start with http:// or https://"},
      {"https://", "has no host name"},
      {"https://:80", "has no host name"},
      {"https://config.example.com/ads2018", "only a host name and a port"},
      {"https://user@config.example.com", "only a host name and a port"},
      {"https://config.example.com:0", "port"},
      {"https://config.example.com:65536", "port"},
      {"https://config.example.com:80x", "port"},
      {"https://config.example.com:", "port"},
  };
  for (const char* key : {"common_host", "category_host"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(key) + " = " + c.value);
      std::string error;
      // Parse takes the text directly, and its second argument is the name that errors carry. The
      // key follows the [config] line, so every refusal must point at deploy.toml:2.
      const auto settings = Settings::Parse(
          std::string("[config]\n") + key + " = \"" + c.value + "\"\n", "deploy.toml", &error);
      if (c.says[0] == '\0') {
        ASSERT_TRUE(settings) << error;
        EXPECT_EQ(settings->GetString(std::string("config.") + key), c.value);
      } else {
        EXPECT_FALSE(settings);
        EXPECT_EQ(error.rfind("deploy.toml:2:", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
      }
    }
  }
}

TEST(Settings, MissingFileIsAnError) {
  TempDir dir;
  std::string error;
  // The folder is new and empty, so the file is sure to be missing. The message must give the full
  // path.
  EXPECT_FALSE(Settings::Load(dir / "absent.toml", &error));
  EXPECT_NE(error.find((dir / "absent.toml").string()), std::string::npos) << error;
}

TEST(Settings, OnlyAPlainFileOfAtMostTheLimitIsRead) {
  TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened it
  // without care would hang. That is why the loads below run under a time limit.
  const fs::path fifo = dir / "settings.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = dir / "settings.d";
  fs::create_directory(folder);
  // Comment lines up to the byte: valid TOML, so only the size can make it fail.
  const auto commentsOf = [](std::size_t bytes) {
    std::string line(64, 'x');
    line.front() = '#';
    line.back() = '\n';
    std::string text;
    while (text.size() + line.size() < bytes) text.append(line);
    // The loop stops with 1 to 64 bytes still to fill, so there is room for this '#' and the
    // subtraction below cannot wrap. For 1048576 bytes it leaves 64, filled by '#' and 63 x; for
    // one byte more it leaves 1, the '#' alone.
    text.push_back('#');
    text.append(bytes - text.size(), 'x');
    return text;
  };
  const fs::path atLimit = dir / "at_limit.toml";
  WriteFile(atLimit, commentsOf(Settings::kMaxFileBytes));
  const fs::path overLimit = dir / "over_limit.toml";
  WriteFile(overLimit, commentsOf(Settings::kMaxFileBytes + 1));

  struct Case {
    fs::path file;
    const char* says;  // empty: the file is read
  };
  const Case cases[] = {
      {atLimit, ""},
      {overLimit, "larger than the 1048576 bytes"},
      {folder, "a folder"},
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    std::string error;
    // The thread writes to error by reference, so error may be read only after get() below has
    // returned.
    auto loading = std::async(std::launch::async, [&] { return Settings::Load(c.file, &error); });
    if (loading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "the read did not return";
      // Let a reader stuck on the FIFO go, so the test can end.
      const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      // With O_NONBLOCK the open fails at once if nobody is reading the FIFO, so -1 is expected
      // for the other files. If it succeeds, the stuck open returns, and closing gives the reader
      // its end of file. Without this, get() would wait for ever.
      if (writer >= 0) close(writer);
    }
    const std::optional<Settings> settings = loading.get();
    if (*c.says == '\0') {
      EXPECT_TRUE(settings) << error;
      continue;
    }
    EXPECT_FALSE(settings);
    // No line number here, unlike the parse errors: the file is refused as a whole.
    EXPECT_EQ(error.rfind(c.file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(Settings, AnErrorInASecretValueNamesTheKeyAndShowsNoneOfTheValue) {
  struct Case {
    const char* text;
    const char* key;
    // The line where parsing fails. For pem that is 4, which holds the bad escape, and not 2,
    // where the key stands.
    int line;
  };
  // Values made of digits and of letters the error's own words do not use (Q, X, J, Z), so any
  // piece of one in the message shows.
  const Case cases[] = {
      {"[secrets]\napi_token = 31415926535897932384626433\n", "secrets.api_token", 2},
      {"[ads]\nsdk_key = 31415926535897932384626433\n", "ads.sdk_key", 2},
      {"[ads]\n\nbanner_unit = \"QX9\\Z7\"\n", "ads.banner_unit", 3},
      {"[ads]\ninterstitial_unit = 0xQJ\n", "ads.interstitial_unit", 2},
      {"[secrets]\npem = \"\"\"\nQXJZ\n9\\Q8\n\"\"\"\n", "secrets.pem", 4},
      {"[config]\nlimits = { count = 3, admin_password = 7QX }\n", "config.limits.admin_password",
       2},
      {"services.\"API_TOKEN\" = 9QZ\n", "services.API_TOKEN", 1},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path file = dir / "deploy.toml";
    WriteFile(file, c.text);
    std::string error;
    EXPECT_FALSE(Settings::Load(file, &error));
    const std::string place = file.string() + ":" + std::to_string(c.line) + ":";
    ASSERT_EQ(error.rfind(place, 0), 0u) << error;
    // Drops the path, the line and whatever comes before the next ": ", so "deploy.toml:2:11:
    // words" leaves "words". Digits in the temp folder's name or in the position would otherwise
    // count as leaked ones.
    const std::string what = error.substr(error.find(": ", place.size()) + 2);
    EXPECT_NE(what.find(c.key), std::string::npos) << error;
    // The search is case-sensitive, and the expected key names contain no digit and none of these
    // capitals, so a message may name the key and still pass.
    EXPECT_EQ(what.find_first_of("0123456789QXJZ"), std::string::npos) << error;
  }

  // The same mistake in a setting that is no secret keeps the parser's own words.
  const fs::path file = dir / "deploy.toml";
  // Twenty-six digits are far beyond the signed 64-bit limit of about 9.2e18, so the number cannot
  // be read at all. This is the value used for the secret keys above, so only the key makes the
  // difference.
  WriteFile(file, "[links]\nyoutube_url = 31415926535897932384626433\n");
  std::string error;
  EXPECT_FALSE(Settings::Load(file, &error));
  EXPECT_EQ(error.find("secret"), std::string::npos) << error;
  EXPECT_NE(error.find("64"), std::string::npos) << error;
}

TEST(Settings, UnknownSettingsAreListedUpToTenThenCounted) {
  TempDir dir;
  const fs::path file = dir / "deploy.toml";
  std::string text = "[links]\n";
  for (int i = 1; i <= 25; ++i) text += "typo_" + std::to_string(i) + " = \"x\"\n";
  WriteFile(file, text);
  LogCapture log;
  std::string error;
  ASSERT_TRUE(Settings::Load(file, &error)) << error;
  const std::vector<engine::LogLine> warnings = log.Lines(LogLevel::Warning);
  // Ten single warnings and one summary for the other 25 - 10 = 15. This must hold before the
  // checks below index up to 10.
  ASSERT_EQ(warnings.size(), 11u);
  // Only the common start of the names is compared, so the test does not fix which ten are listed
  // or in what order.
  for (int i = 0; i < 10; ++i) {
    EXPECT_NE(warnings[static_cast<std::size_t>(i)].text.find("unknown setting links.typo_"),
              std::string::npos)
        << warnings[static_cast<std::size_t>(i)].text;
  }
  EXPECT_NE(warnings[10].text.find("15 more unknown settings"), std::string::npos)
      << warnings[10].text;
}

TEST(Settings, SecretsAreMaskedWhenDescribed) {
  TempDir dir;
  const fs::path file = dir / "deploy.toml";
  WriteFile(file,
            "[ads]\n"
            "sdk_key = \"SDK-SECRET-abc\"\n"
            "banner_unit = \"abcdef0123456789\"\n"
            "[secrets]\n"
            "analytics = \"hunter2\"\n"
            "[links]\n"
            "youtube_url = \"https://youtube.com/dravolin\"\n");
  LogCapture log;
  std::string error;
  std::optional<Settings> settings = Settings::Load(file, &error);
  ASSERT_TRUE(settings) << error;
  const std::string described = settings->Describe();

  // The newline straight after the stars proves that no tail of the value follows the mask.
  EXPECT_NE(described.find("ads.sdk_key = ****\n"), std::string::npos) << described;
  EXPECT_NE(described.find("ads.banner_unit = ****\n"), std::string::npos);
  EXPECT_NE(described.find("secrets.analytics = ****\n"), std::string::npos);
  EXPECT_NE(described.find("links.youtube_url = \"https://youtube.com/dravolin\"\n"),
            std::string::npos);
  // The file does not set this key, so the description must cover the defaults in effect as well
  // as the file's own values.
  EXPECT_NE(described.find("config.common_host = \"https://config.example.invalid\"\n"),
            std::string::npos);
  // The file replaces this key, yet the replaced default is a secret too and must not turn up
  // anywhere.
  const std::string defaultKey = Settings::Defaults().GetString("ads.sdk_key");
  for (const std::string& secret : {std::string("SDK-SECRET-abc"), std::string("abcdef0123456789"),
                                    std::string("hunter2"), defaultKey}) {
    EXPECT_EQ(described.find(secret), std::string::npos) << secret;
    // Lines without a level returns every captured level, so a secret in a debug or info line
    // fails the test as well.
    for (const engine::LogLine& line : log.Lines())
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
}

TEST(Settings, SecretKeysAreRecognisedByTableAndName) {
  // The answer depends on the key text alone, so these keys need not exist in any file. A key
  // counts as secret through its table, as at any depth under secrets, or through its name, as
  // with API_TOKEN and admin_password, in capitals or not.
  const std::pair<const char*, bool> cases[] = {
      {"ads.sdk_key", true},           {"ads.interstitial_unit", true},
      {"ads.app_open_unit", true},     {"secrets.analytics", true},
      {"secrets.deep.inner", true},    {"services.API_TOKEN", true},
      {"config.admin_password", true}, {"config.common_host", false},
      {"links.facebook_url", false},   {"config.category_host", false},
  };
  for (const auto& [key, secret] : cases) EXPECT_EQ(Settings::IsSecret(key), secret) << key;
}

}  // namespace
}  // namespace platform
