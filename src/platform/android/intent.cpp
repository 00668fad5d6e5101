/*
 * Describes the Intent class to the bridge as a table of lambdas over IntentObject. Setters store
 * strings in the object, getters read them back, and createChooser makes a second intent that
 * points to the first. Setters return their own object through shared_from_this, which needs an
 * intent owned by a shared_ptr, as the one made by construct is.
 */
#include "platform/android/intent.h"

#include <utility>

namespace platform::android {

namespace {

// The cast is unchecked: self must really be an IntentObject, which holds for what construct and
// createChooser make.
IntentObject& Self(JavaInstance& self) {
  return static_cast<IntentObject&>(self);
}

JavaClassDef::StaticField Constant(std::string_view value) {
  // The lambda owns a copy of the text, so it does not depend on what value points to.
  return [text = std::string(value)] { return JavaValue(text); };
}

}  // namespace

std::string IntentObject::Extra(std::string_view key) const {
  const auto it = extras.find(key);
  // A missing extra and one set to an empty text look the same here; getStringExtra tells them
  // apart by answering null.
  return it == extras.end() ? std::string() : it->second;
}

JavaClassDef IntentClass() {
  JavaClassDef def;
  def.name = std::string(kIntentClass);
  def.construct = [](JavaArgs args) -> JavaRef {
    ExpectArgCount(args, 0, "Intent.<init>");
    return std::make_shared<IntentObject>();
  };
  def.staticFields["ACTION_SEND"] = Constant(kActionSend);
  def.staticFields["ACTION_CHOOSER"] = Constant(kActionChooser);
  def.staticFields["EXTRA_SUBJECT"] = Constant(kExtraSubject);
  def.staticFields["EXTRA_TEXT"] = Constant(kExtraText);
  def.staticFields["EXTRA_TITLE"] = Constant(kExtraTitle);
  def.staticFields["EXTRA_INTENT"] = Constant(kExtraIntent);

  // Setters hand back the intent itself, as Android's do, so calls can be chained.
  def.methods["setAction"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "Intent.setAction");
    Self(self).action = StringArg(args, 0, "Intent.setAction");
    return self.shared_from_this();
  };
  def.methods["setType"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "Intent.setType");
    Self(self).type = StringArg(args, 0, "Intent.setType");
    return self.shared_from_this();
  };
  def.methods["setPackage"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "Intent.setPackage");
    Self(self).package = StringArg(args, 0, "Intent.setPackage");
    return self.shared_from_this();
  };
  def.methods["putExtra"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 2, "Intent.putExtra");
    // The value is evaluated before the map entry is made, so a value that is not a string throws
    // without leaving an empty extra behind. A repeated key overwrites.
    Self(self).extras[StringArg(args, 0, "Intent.putExtra")] =
        StringArg(args, 1, "Intent.putExtra");
    return self.shared_from_this();
  };
  def.methods["getAction"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 0, "Intent.getAction");
    return Self(self).action;
  };
  def.methods["getType"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 0, "Intent.getType");
    return Self(self).type;
  };
  def.methods["getStringExtra"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 1, "Intent.getStringExtra");
    const IntentObject& intent = Self(self);
    const auto it = intent.extras.find(StringArg(args, 0, "Intent.getStringExtra"));
    if (it == intent.extras.end()) return std::monostate{};
    return it->second;
  };

  def.staticMethods["createChooser"] = [](JavaArgs args) -> JavaValue {
    ExpectArgCount(args, 2, "Intent.createChooser");
    // ObjectArg has already matched the class name, which is what the cast relies on.
    auto target = std::static_pointer_cast<IntentObject>(
        ObjectArg(args, 0, kIntentClass, "Intent.createChooser"));
    auto chooser = std::make_shared<IntentObject>();
    chooser->action = std::string(kActionChooser);
    chooser->extras[std::string(kExtraTitle)] = StringArg(args, 1, "Intent.createChooser");
    // The wrapped intent has its own member because extras hold only strings. It is shared, so
    // later changes to it show through the chooser.
    chooser->chosen = std::move(target);
    return JavaRef(chooser);
  };
  return def;
}

}  // namespace platform::android
