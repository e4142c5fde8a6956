#pragma once

#include <QString>
#include <functional>
#include <memory>

// Creation of the outside components the program uses (the sibling product's data converter). A
// component is available when its subsystem has registered a factory under the component's
// identifier; when it is not, the user is told that the component's file is missing or not
// registered.
namespace mdlCreateObject {

class Component {
public:
    virtual ~Component() = default;
};

using Factory = std::function<std::unique_ptr<Component>()>;

// Makes a component creatable by its identifier; an empty factory removes it.
void RegisterFactory(const QString &identifier, Factory factory);

// "vkcustks.FileControl" with the program folder's "VKCUSTKS.DLL"; nullptr after the message.
std::unique_ptr<Component> CreateCalcDataConverter();
// Creates the component; on failure repairs it and tries once more. nullptr when both failed.
std::unique_ptr<Component> CreateComponent(const QString &identifier, const QString &componentPath);
// True when the component can be created, possibly after re-registration; else the message.
bool RepairComponent(const QString &identifier, const QString &componentPath);
// There is no registration tool on this system: false, and nothing is run.
bool RegisterComponent(const QString &componentPath, bool doRegister);
QString TrimTrailingBackslashes(const QString &text);

// The message shown for a component that cannot be created.
QString MissingComponentMessage(const QString &componentPath);

}  // namespace mdlCreateObject
