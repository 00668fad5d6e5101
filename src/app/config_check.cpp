/*
 * Parses the command's words, reads the file up to a size cap, parses it as XML and hands one top
 * element to a monetisation reader, whose findings come back through a ConfigSink that prints
 * them. A failure before that hand-over returns kConfigUnreadable; after it, the reader's bool
 * chooses between the other two exit codes. The flags decide which reader runs or, without them,
 * the root element's name.
 */
#include "app/config_check.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <fstream>
#include <ostream>
#include <sstream>

#include "monetisation/config_reading.h"
#include "platform/settings/settings.h"
#include "platform/xml/xml_document.h"

namespace app {

namespace {

// The game downloads no document larger than this, so the checker reads none larger either.
constexpr std::size_t kMaxDocumentBytes = std::size_t{1} << 20;

std::string Show(const monetisation::ConfigValue& value) {
  struct {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(float v) const { return fmt::format("{}", v); }
    std::string operator()(const std::string& v) const { return fmt::format("\"{}\"", v); }
    std::string operator()(const std::vector<int>& v) const {
      // Doubled braces stand for one literal brace, so 1 and 2 print as {1, 2}.
      return fmt::format("{{{}}}", fmt::join(v, ", "));
    }
    std::string operator()(const std::vector<std::string>& v) const {
      std::string text;
      // Each element adds at least its two quotes, so text is empty only before the first one, and
      // even an empty first string is followed by a comma.
      for (const std::string& s : v) text += (text.empty() ? "\"" : ", \"") + s + "\"";
      return "{" + text + "}";
    }
  } show;
  return std::visit(show, value);
}

// Writes a line as each callback arrives, which keeps the output in reading order. It holds the
// stream by reference, so the stream must outlive it.
class PrintSteps : public monetisation::ConfigSink {
 public:
  explicit PrintSteps(std::ostream& out) : out_(out) {}
  void Apply(const monetisation::ConfigStep& step) override {
    const std::string_view name = monetisation::FieldName(step.field);
    // A step without a value prints like a call. This test comes before the slot, so such a step
    // never shows one; a negative slot means the field is not indexed.
    if (std::holds_alternative<std::monostate>(step.value)) {
      out_ << name << "()\n";
    } else if (step.slot >= 0) {
      out_ << name << "[" << step.slot << "] = " << Show(step.value) << "\n";
    } else {
      out_ << name << " = " << Show(step.value) << "\n";
    }
  }
  void UsesElement(std::string_view name, bool isPackage) override {
    out_ << "element \"" << name << "\"" << (isPackage ? " (the package's own)" : "") << "\n";
  }
  void Stopped(const monetisation::ConfigStop& stop) override {
    out_ << "reading stops at " << stop.Describe() << "\n";
  }

 private:
  std::ostream& out_;
};

}  // namespace

int RunConfigCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App cli{"Reads a configuration document as the game does.", "dravolin config"};
  cli.require_subcommand(1);
  CLI::App* check = cli.add_subcommand("check", "Print what a document sets, in reading order");
  std::string file;
  bool common = false;
  bool category = false;
  // Has to be set before the option is added, because capture_default_str copies the current value
  // into the help text at that moment.
  std::string package = platform::Settings::Current().GetString("links.package_id");
  check->add_option("FILE", file, "The document")->required();
  auto* commonFlag = check->add_flag("--common", common, "Read it as the common configuration");
  check->add_flag("--category", category, "Read it as a category configuration")
      ->excludes(commonFlag);
  check->add_option("--package", package, "The package whose element a category document uses")
      ->capture_default_str();
  try {
    // CLI11 takes a vector of words last first, so "check a.xml" goes in as a.xml, check.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    cli.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError, with exit code 0. Other CLI11 codes become
    // kConfigUnreadable, so a usage error cannot pass for kConfigStopsEarly.
    return cli.exit(e, out, err) == 0 ? 0 : kConfigUnreadable;
  }

  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "cannot read " << file << "\n";
    return kConfigUnreadable;
  }
  // Room for one byte over the cap tells a file of exactly 1048576 bytes, which is accepted, from
  // a longer one, without reading the rest of it.
  std::string text(kMaxDocumentBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxDocumentBytes) {
    out << "the document is over 1 MiB; the game would not download it\n";
    return kConfigUnreadable;
  }
  const platform::XmlDocument doc = platform::XmlDocument::Parse(text);
  if (!doc.ok()) {
    out << "does not parse: " << doc.error()->Describe() << "\n";
    return kConfigUnreadable;
  }
  // The flags exclude each other, so at most one is true here. Giving either skips the check of
  // the root's name.
  if (!common && !category) {
    const std::string_view root = doc.Root().Name();
    common = root == "GameData";
    category = root == "games";
    if (!common && !category) {
      out << "the root element \"" << root
          << "\" is neither \"GameData\" nor \"games\"; say --common or --category\n";
      return kConfigUnreadable;
    }
  }
  PrintSteps print(out);
  bool whole = false;
  if (common) {
    out << "common configuration\n";
    whole = monetisation::ReadCommonConfig(doc.Child("GameData"), print);
  } else {
    out << "category configuration for " << package << "\n";
    whole = monetisation::ReadCategoryConfig(doc.Child("games"), package, print);
  }
  if (whole) out << "the whole document applies\n";
  return whole ? kConfigApplies : kConfigStopsEarly;
}

}  // namespace app
