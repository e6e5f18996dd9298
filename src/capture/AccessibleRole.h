#pragma once

// What kind of control a point of the desktop shows, as far as the step written for a click
// on it cares. The accessibility back ends map their own roles onto these.
enum class AccessibleRole {
    Other,
    PushButton,
    Menu,      // a menu's title, in a menu bar
    MenuItem,  // an item inside an open menu
    CheckBox,  // check boxes and check menu items
    PageTab,
    Link,
    TextField,  // entries, text areas, password fields, spin boxes
    // Only used to choose among the objects found under a point.
    MenuBar,
    Label,
};
