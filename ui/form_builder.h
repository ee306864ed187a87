#pragma once
// How the table of forms builds one form's window: the form's top widget
// class decides the window (a BoundDialog for a QDialog, so that the binder
// can reach the engine's dialog; the form's own class otherwise). The forms
// are built in a few generated source files of about ten forms each
// (ui/dialog_form.cpp.in), so that their large setup code compiles side by side.

#include "ui/dialog_binder.h"

#include <type_traits>

namespace ui {

template <class Form, class Base, class Top>
QWidget* buildFormWindow(QWidget* parent, void (Base::*)(Top*)) {
    Top* window = nullptr;
    if constexpr (std::is_same_v<Top, QDialog>)
        window = new BoundDialog(parent);
    else
        window = new Top(parent);
    Form form;
    form.setupUi(window);
    return window;
}

template <class Form>
QWidget* buildForm(QWidget* parent) {
    return buildFormWindow<Form>(parent, &Form::setupUi);
}

} // namespace ui
