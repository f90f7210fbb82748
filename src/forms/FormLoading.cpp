#include "forms/FormLoading.h"

#include <QCoreApplication>
#include <QEvent>

#include "settings/Settings.h"

namespace vellumo {

Form* LoadedForm(Program& program, const std::string& name) {
    const auto it = program.loadedForms.find(name);
    return it == program.loadedForms.end() ? nullptr : it->second;
}

void RegisterLoadedForm(Program& program, Form& form) {
    program.loadedForms[form.formName()] = &form;
}

void UnloadForm(Program& program, Form& form) {
    const auto it = program.loadedForms.find(form.formName());
    // Another form may have been registered under this name since; its entry must stay.
    if (it != program.loadedForms.end() && it->second == &form) program.loadedForms.erase(it);
    form.hide();
    form.deleteLater();
}

void UnloadAllForms(Program& program) {
    while (!program.loadedForms.empty()) UnloadForm(program, *program.loadedForms.begin()->second);
    // No form's handler runs here (the main window's close, a test's end) and
    // no event loop follows: the forms unloaded go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CloseDialog(Program& program, Form& form) {
    if (KeptFlag(program.settings.RemForm))
        UnloadForm(program, form);
    else
        form.hide();
}

}  // namespace vellumo
