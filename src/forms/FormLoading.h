#pragma once
// Loading and unloading dialogs. A dialog is loaded when it is shown and
// stays loaded until CloseDialog unloads it (setting RemForm true) or
// shut-down; a loaded dialog keeps its controls' contents. Unloading is the
// one way a form is freed: no form has a Qt parent, and none is deleted
// directly.

#include <string>

#include "forms/Form.h"
#include "program/Program.h"

namespace vellumo {

// The loaded form of that name, or nullptr.
Form* LoadedForm(Program& program, const std::string& name);
void RegisterLoadedForm(Program& program, Form& form);

// The form of type F, loading it (construct, then Form_Load when F has one)
// when it is not loaded. F(Program&) constructs it; its objectName is its name.
template <class F>
F& LoadForm(Program& program) {
    F* form = nullptr;
    for (const auto& [name, loaded] : program.loadedForms)
        if ((form = dynamic_cast<F*>(loaded))) return *form;
    form = new F(program);
    RegisterLoadedForm(program, *form);
    if constexpr (requires { form->Form_Load(); }) form->Form_Load();
    return *form;
}

// Unloads the form: hides it, forgets it and deletes it once control has
// returned to the event loop (so a handler may unload its own form).
void UnloadForm(Program& program, Form& form);
// Unloads every form, then deletes every form unloaded so far: no event loop
// runs after shut-down, nor after a test.
void UnloadAllForms(Program& program);

// Unloads the dialog when RemForm is true; otherwise hides it, so that it is
// shown again with its contents.
void CloseDialog(Program& program, Form& form);

}  // namespace vellumo
