#pragma once
// Reading downloaded XML documents: parse a text, the first child element of a name, an
// attribute by name. A failed parse says what is wrong and where.
//
//   platform::XmlDocument doc = platform::XmlDocument::Parse(text);
//   if (!doc.ok()) LogError("{}", doc.error().Describe());
//   platform::XmlElement root = doc.Child("GameData");   // null when the root is another
//   if (auto levels = root.Child("PopUpLvls").Attribute("RateInLvls")) ...

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace platform {

struct XmlParseError {
  std::string description;
  std::size_t offset = 0;  // bytes into the text
  int line = 0;            // from 1
  int column = 0;          // from 1, in bytes
  // "description at line L, column C".
  std::string Describe() const;
};

// A view of one element; valid while its document lives. A null element answers every
// question with null or nothing, so lookups chain without checks in between.
class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return node_ != nullptr; }
  std::string_view Name() const;
  // The first child element named `name`.
  XmlElement Child(std::string_view name) const;
  // The value of the first attribute named `name`; nullopt when there is none.
  std::optional<std::string_view> Attribute(std::string_view name) const;

 private:
  friend class XmlDocument;
  explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
 public:
  // Documents larger than this are refused unparsed; downloads are capped well below it.
  static constexpr std::size_t kMaxTextBytes = 16u << 20;

  static XmlDocument Parse(std::string_view text);
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();

  bool ok() const { return !error_.has_value(); }
  // Set when the text did not parse; the document then has no elements.
  const std::optional<XmlParseError>& error() const { return error_; }
  // The root element when it is named `name` (the document's one top-level element).
  XmlElement Child(std::string_view name) const;
  // The root element whatever its name.
  XmlElement Root() const;

 private:
  XmlDocument();
  std::unique_ptr<pugi::xml_document> doc_;
  std::optional<XmlParseError> error_;
};

}  // namespace platform
