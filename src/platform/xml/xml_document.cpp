/*
 * Wraps pugixml so that callers hold only small element views over a tree the document owns. Parse
 * either fills the tree or records an error and leaves it empty; lookups then go from Root down
 * through Child and Attribute, and a null result passes along the chain. Names and values point
 * into the document's memory rather than being copied.
 */
#include "platform/xml/xml_document.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace platform {

std::string XmlParseError::Describe() const {
  return fmt::format("{} at line {}, column {}", description, line, column);
}

std::string_view XmlElement::Name() const {
  return node_ ? pugi::xml_node(node_).name() : "";
}

XmlElement XmlElement::Child(std::string_view name) const {
  if (!node_) return {};
  // pugixml wants terminated names; a name with a zero byte in it matches nothing.
  if (name.find('\0') != std::string_view::npos) return {};
  return XmlElement(pugi::xml_node(node_).child(std::string(name).c_str()).internal_object());
}

std::optional<std::string_view> XmlElement::Attribute(std::string_view name) const {
  if (!node_ || name.find('\0') != std::string_view::npos) return std::nullopt;
  const pugi::xml_attribute a = pugi::xml_node(node_).attribute(std::string(name).c_str());
  if (!a) return std::nullopt;
  return std::string_view(a.value());
}

// The tree sits on the heap, so elements already handed out stay valid when the XmlDocument is
// moved.
XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::Parse(std::string_view text) {
  XmlDocument doc;
  if (text.size() > kMaxTextBytes) {
    doc.error_ = XmlParseError{
        fmt::format("document of {} bytes is over the {}-byte limit", text.size(), kMaxTextBytes),
        0, 1, 1};
    return doc;
  }
  const pugi::xml_parse_result result =
      doc.doc_->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (result) return doc;
  XmlParseError error;
  error.description = result.description();
  // Clamped at both ends so the substr below cannot throw.
  error.offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
  if (error.offset > text.size()) error.offset = text.size();
  const std::string_view before = text.substr(0, error.offset);
  error.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  error.column =
      1 + static_cast<int>(lineStart == std::string_view::npos ? error.offset
                                                               : error.offset - lineStart - 1);
  doc.error_ = std::move(error);
  // pugixml can leave a partial tree after a failed parse; the reset drops it, so Root() is null.
  doc.doc_->reset();
  return doc;
}

XmlElement XmlDocument::Root() const {
  return XmlElement(doc_->document_element().internal_object());
}

XmlElement XmlDocument::Child(std::string_view name) const {
  const XmlElement root = Root();
  return root && root.Name() == name ? root : XmlElement();
}

}  // namespace platform
