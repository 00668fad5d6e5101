/*
 * Builds the class definitions through which game code makes addresses, opens a custom tab and
 * reads the API level. Every method lambda checks its argument count before it touches any state.
 * An address starts as text given to Uri.parse or as parts collected in a Uri$Builder, and either
 * way becomes a UriObject. That object goes to launchUrl, which tests its text and hands it to
 * OpenURL.
 */
#include "platform/android/custom_tabs_classes.h"

#include <fmt/format.h>

#include "platform/android/activity.h"
#include "platform/android/url_opening.h"

namespace platform::android {

namespace {

class UriBuilderObject : public JavaInstance {
 public:
  UriBuilderObject() : JavaInstance(std::string(kUriBuilderClass)) {}
  std::string scheme;
  std::string authority;
  std::vector<std::pair<std::string, std::string>> query;

  std::string Text() const {
    std::string text = scheme.empty() ? std::string() : scheme + ":";
    if (!authority.empty()) text += "//" + authority;
    for (std::size_t i = 0; i < query.size(); ++i) {
      text += i == 0 ? "?" : "&";
      text += EncodeQueryPart(query[i].first) + "=" + EncodeQueryPart(query[i].second);
    }
    return text;
  }
};

// The cast is unchecked: self must be an instance made by UriBuilderClass's construct.
UriBuilderObject& Builder(JavaInstance& self) {
  return static_cast<UriBuilderObject&>(self);
}

}  // namespace

std::string EncodeQueryPart(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, a byte above 127 would be negative and not format as two hex digits.
    // As unsigned, é in UTF-8 (C3 A9) becomes %C3%A9.
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    out += plain ? std::string(1, c) : fmt::format("%{:02X}", u);
  }
  return out;
}

JavaClassDef CustomTabsBuilderClass() {
  JavaClassDef def;
  def.name = std::string(kCustomTabsBuilderClass);
  def.construct = [](JavaArgs args) -> JavaRef {
    ExpectArgCount(args, 0, "CustomTabsIntent$Builder.<init>");
    return std::make_shared<JavaInstance>(std::string(kCustomTabsBuilderClass));
  };
  def.methods["build"] = [](JavaInstance&, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 0, "CustomTabsIntent$Builder.build");
    return JavaRef(std::make_shared<CustomTabsIntentObject>());
  };
  return def;
}

JavaClassDef CustomTabsIntentClass() {
  JavaClassDef def;
  def.name = std::string(kCustomTabsIntentClass);
  def.fields["intent"] = [](JavaInstance& self) -> JavaValue {
    // Hands out the shared intent, not a copy, so what the caller sets on it stays with this
    // object.
    return JavaRef(static_cast<CustomTabsIntentObject&>(self).intent);
  };
  def.methods["launchUrl"] = [](JavaInstance&, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 2, "CustomTabsIntent.launchUrl");
    // Checked and then dropped: a null or a wrong class must fail here, but the launch itself
    // needs no activity.
    ObjectArg(args, 0, kActivityClass, "CustomTabsIntent.launchUrl");
    auto uri = std::static_pointer_cast<UriObject>(
        ObjectArg(args, 1, kUriClass, "CustomTabsIntent.launchUrl"));
    // Tested before OpenURL so that the caller gets an exception it can catch.
    if (!IsOpenableUrl(uri->text)) {
      throw JavaException(fmt::format(
          "android.content.ActivityNotFoundException: No Activity found to handle Intent {{ "
          "act=android.intent.action.VIEW dat={} }}",
          uri->text));
    }
    OpenURL(uri->text);
    return std::monostate{};
  };
  return def;
}

JavaClassDef UriClass() {
  JavaClassDef def;
  def.name = std::string(kUriClass);
  def.staticMethods["parse"] = [](JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "Uri.parse");
    // The text is kept as given; whether it can be opened is decided in launchUrl.
    return JavaRef(std::make_shared<UriObject>(StringArg(args, 0, "Uri.parse")));
  };
  def.methods["toString"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 0, "Uri.toString");
    return static_cast<UriObject&>(self).text;
  };
  return def;
}

JavaClassDef UriBuilderClass() {
  JavaClassDef def;
  def.name = std::string(kUriBuilderClass);
  def.construct = [](JavaArgs args) -> JavaRef {
    ExpectArgCount(args, 0, "Uri$Builder.<init>");
    return std::make_shared<UriBuilderObject>();
  };
  // Setters hand back the builder, as Android's do.
  def.methods["scheme"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "Uri$Builder.scheme");
    Builder(self).scheme = StringArg(args, 0, "Uri$Builder.scheme");
    return self.shared_from_this();
  };
  def.methods["authority"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "Uri$Builder.authority");
    Builder(self).authority = StringArg(args, 0, "Uri$Builder.authority");
    return self.shared_from_this();
  };
  def.methods["appendQueryParameter"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 2, "Uri$Builder.appendQueryParameter");
    // Pairs keep their order and repeated keys stay. Both arguments are read before the pair is
    // added, so a bad second one leaves the query unchanged.
    Builder(self).query.emplace_back(StringArg(args, 0, "Uri$Builder.appendQueryParameter"),
                                     StringArg(args, 1, "Uri$Builder.appendQueryParameter"));
    return self.shared_from_this();
  };
  def.methods["build"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 0, "Uri$Builder.build");
    // The text is fixed here: later calls on the builder do not reach a Uri already built.
    return JavaRef(std::make_shared<UriObject>(Builder(self).Text()));
  };
  return def;
}

JavaClassDef BuildVersionClass() {
  JavaClassDef def;
  def.name = std::string(kBuildVersionClass);
  def.staticFields["SDK_INT"] = [] { return JavaValue(std::int32_t{kDesktopSdkInt}); };
  return def;
}

}  // namespace platform::android
