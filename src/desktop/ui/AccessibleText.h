#pragma once

#include <initializer_list>

#include <QWidget>

namespace tbdm::desktop {

// What a screen reader says of a control: its name, and what it is for.
struct ControlText {
    QWidget* control;
    const char* name;
    const char* description;
};

inline void DescribeControls(std::initializer_list<ControlText> controls)
{
    for (const ControlText& text : controls) {
        text.control->setAccessibleName(QString::fromUtf8(text.name));
        text.control->setAccessibleDescription(QString::fromUtf8(text.description));
    }
}

} // namespace tbdm::desktop
