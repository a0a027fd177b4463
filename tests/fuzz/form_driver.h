#pragma once
// Drives an open window as a user does, from the bytes of a fuzz input: each action picks one
// of the window's controls that is shown and enabled and works it through its user-action
// methods (click, type, select, scrollTo, ...), with awkward texts. Questions asked meanwhile
// take their answers from the same input (CautiousBackend::answers).
#include <string>
#include <vector>

#include "fuzz_program.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace pelko::fuzz {

class FormDriver {
public:
    explicit FormDriver(FuzzProgram& program) : p_(program) {}

    // Runs actions on the form while the input lasts (at most maxActions), the form stays
    // loaded and shown. The controls in leave are never worked (the buttons that close it).
    // An exception escaping an action fails the run, naming the actions that led to it.
    // PELKO_FUZZ_TRACE=1 in the environment prints the actions.
    void drive(platform::Form& form, Input& in, const std::vector<const platform::Control*>& leave,
               int maxActions = 48);

    // The actions run so far, one a line, for a failure report.
    const std::string& log() const { return log_; }

private:
    void act(platform::Form& form, platform::Control& c, std::uint8_t op, Input& in);
    FuzzProgram& p_;
    std::string log_;
};

}  // namespace pelko::fuzz
