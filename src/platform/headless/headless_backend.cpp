/*
 * Stands in for the real windowing backend in tests: it records each request it gets in public
 * lists and answers from queues and flags that the test fills beforehand. Modal shows run per-form
 * scripts, taken first from a one-time queue and then from a standing script; a show with no
 * script is closed and thrown as a ScriptError. Faults that cannot be thrown go to a replaceable
 * process-wide reporter, and scriptThrew_ lets windowFailed skip an exception that runModal has
 * already reported. A counter of input holds turns any dialog opened during a hold into a fault.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <utility>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/text/textfile.h"

namespace platform {

namespace {
// Created on first use, so setting a reporter does not depend on the order in which statics are
// initialised.
FaultReporter& faultReporter() {
    static FaultReporter reporter;
    return reporter;
}
}  // namespace

// Returns the reporter it replaces, so a test can put the previous one back.
FaultReporter setFaultReporter(FaultReporter reporter) {
    return std::exchange(faultReporter(), std::move(reporter));
}
// With no reporter set, the fault is dropped.
void reportFault(const std::string& what) {
    if (faultReporter()) faultReporter()(what);
}

// The title plays no part: the result is true only if both flags are set and the sought executable
// is empty or matches.
bool HeadlessZodov::isRunning(const std::string&, const ZodovSought& sought) {
    return running && verified && (sought.executable.empty() || sought.executable == executable);
}
// onActivate runs before the result is computed, so the hook can change running, verified or
// activatable for this very call.
bool HeadlessZodov::activate(const std::string& title, const ZodovSought& sought) {
    activations.push_back(title);
    activationsSought.push_back(sought);
    if (onActivate) onActivate();
    active = isRunning(title, sought) && activatable;
    return active;
}
// Results are handed out first in, first out; once the queue is empty, each read gets a
// default-constructed result.
ZodovReadResult HeadlessZodov::readFile(const ZodovReadRequest& request) {
    readRequests.push_back(request);
    if (onRead) onRead(request);
    if (readResults.empty()) return {};
    ZodovReadResult result = std::move(readResults.front());
    readResults.pop_front();
    return result;
}
// Example: with drive "X:", "/a/b" becomes "X:\a\b". An empty drive leaves paths unchanged.
std::string HeadlessZodov::zodovPath(const std::string& path) {
    if (drive.empty()) return path;
    std::string out = drive + path;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}
// Undoes zodovPath: "X:\a\b" gives back "/a/b", a path already starting with '/' is returned as it
// is, and a path on another drive gives an empty string.
std::string HeadlessZodov::hostPath(const std::string& path) {
    if (drive.empty() || path.starts_with('/')) return path;
    if (!path.starts_with(drive)) return {};
    std::string out = path.substr(drive.size());
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// A form with one-time scripts left over never had the modal show they were queued for, so each is
// reported.
HeadlessBackend::~HeadlessBackend() {
    for (const auto& [name, scripts] : once_)
        if (!scripts.empty())
            reportFault(std::to_string(scripts.size()) + " script(s) for " + name + " never ran: the window did not open");
}

// Queued per form; each modal show of that form uses the next one in the order they were added.
void HeadlessBackend::onModal(const std::string& formName, Script script) {
    once_[formName].push_back(std::move(script));
}
// Replaces any earlier standing script, and runs only when the form's one-time queue is empty.
void HeadlessBackend::onModalAlways(const std::string& formName, Script script) {
    always_[formName] = std::move(script);
}

void HeadlessBackend::tickTimers(Form& f) {
    std::vector<Timer*> timers;
    for (Control* c : f.controls())
        if (c->kind() == ControlKind::Timer) timers.push_back(static_cast<Timer*>(c));
    // The whole round is one action: a timer handler that unloads the form leaves it alive
    // until the round has ended.
    Forms& forms = f.forms();
    Forms::ActionScope scope(forms);
    // The loaded check comes before each tick, so once a handler unloads the form, the timers
    // after it do not tick.
    for (Timer* t : timers) {
        if (!forms.isLoaded(f)) return;
        t->tick();
    }
}

void HeadlessBackend::captureMouse(Form& f) { mouseCapture = f.name(); }

// A ScriptError, or the very exception object runModal reported before rethrowing it, is not
// reported again; the remembered pointer is cleared on every call.
void HeadlessBackend::windowFailed(std::string_view window, const std::exception& error) {
    const bool reported = dynamic_cast<const ScriptError*>(&error) || &error == scriptThrew_;
    scriptThrew_ = nullptr;
    if (!reported) reportFault(std::string(window) + " could not open: " + error.what());
}

void HeadlessBackend::formLoaded(Form&) {}
void HeadlessBackend::formUnloaded(Form&) {}
void HeadlessBackend::showForm(Form& f) { shownForms.push_back(f.name()); }
void HeadlessBackend::hideForm(Form&) {}

void HeadlessBackend::checkNoInputHold(std::string_view kind, const std::string& title) {
    if (inputHolds > 0)
        heldInputFault("the " + std::string(kind) + " \"" + title + "\" opened while the input is held: the user could not answer it");
}

// The show is recorded, and the input hold checked, before a script is looked for, so even a show
// with no script is counted.
void HeadlessBackend::runModal(Form& f) {
    const std::string name = f.name();
    modalShows.push_back(name);
    checkNoInputHold("modal window", name);
    Script script;
    auto it = once_.find(name);
    if (it != once_.end() && !it->second.empty()) {
        script = std::move(it->second.front());
        it->second.pop_front();
    } else if (auto a = always_.find(name); a != always_.end()) {
        script = a->second;
    } else {
        // Close the form so that the program under test is not left with a dangling modal.
        f.forms().unload(f);
        throw ScriptError("no script for the modal show of " + name);
    }
    // A script that throws closes the form too, and is a fault of the test unless a fault
    // already reported is on its way out.
    auto closeAfterThrow = [&f](const std::string& fault) {
        if (!fault.empty()) reportFault(fault);
        if (f.forms().isLoaded(f)) f.forms().unload(f);
    };
    try {
        script(f);
    } catch (const ScriptError&) {
        closeAfterThrow({});
        throw;
    } catch (const std::exception& e) {
        closeAfterThrow("the script for " + name + " threw: " + e.what());
        // The address is kept so that windowFailed knows this object has been reported once
        // `throw;` rethrows it.
        scriptThrew_ = &e;
        throw;
    } catch (...) {
        closeAfterThrow("the script for " + name + " threw");
        throw;
    }
    // A form the script only hid passes; one still loaded and visible is closed and counted as the
    // script's fault.
    if (f.forms().isLoaded(f) && f.visible()) {
        f.forms().unload(f);
        throw ScriptError("the script left " + name + " open");
    }
}

void HeadlessBackend::releaseInput() {
    // Ended from a destructor (HeldInput): said, never thrown.
    if (inputHolds == 0) return reportFault("an input hold ended that never began");
    // The count never drops below zero: an unmatched release is reported instead.
    --inputHolds;
}

void HeadlessBackend::doEvents() {
    ++doEventsCalls;
    if (inputHolds > 0) ++doEventsHeld;
    // The queue is taken and cleared before any work runs, so work queued by a running item waits
    // for the next doEvents call.
    auto work = std::move(pending);
    pending.clear();
    for (auto& w : work) w();
}

MsgResult HeadlessBackend::messageBox(const MessageRequest& request) {
    messages.push_back(request);
    checkNoInputHold("message box", request.title);
    if (onMessage) onMessage(request);
    // A box with only an OK button gets Ok without using up a scripted answer.
    if (request.buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (messageAnswers.empty()) throw ScriptError("no answer scripted for the message box: " + request.text);
    MsgResult r = messageAnswers.front();
    messageAnswers.pop_front();
    return r;
}

std::optional<std::string> HeadlessBackend::openFileDialog(const OpenFileRequest& request) {
    openFileRequests.push_back(request);
    checkNoInputHold("open dialog", request.title);
    // Answers are used in order; an empty optional in the queue is returned as is.
    if (openFileAnswers.empty()) throw ScriptError("no answer scripted for the open dialog");
    auto r = openFileAnswers.front();
    openFileAnswers.pop_front();
    return r;
}

std::optional<std::string> HeadlessBackend::folderDialog(const FolderRequest& request) {
    folderRequests.push_back(request);
    checkNoInputHold("folder dialog", request.title);
    if (folderAnswers.empty()) throw ScriptError("no answer scripted for the folder dialog");
    auto r = folderAnswers.front();
    folderAnswers.pop_front();
    return r;
}

FontMatch HeadlessBackend::matchFont(const std::string& face, int charset) {
    fontRequests.emplace_back(face, charset);
    // A face with no configured match comes back unchanged, with the charset it was asked for.
    if (auto it = fontMatches.find(face); it != fontMatches.end()) return it->second;
    return {face, charset};
}

std::vector<ScreenArea> HeadlessBackend::screens() {
    // Without configured areas, there is one screen at the origin, sized from screenInfo.
    if (!screenAreas.empty()) return screenAreas;
    return {ScreenArea{0, 0, screenInfo.widthTwips, screenInfo.heightTwips}};
}

bool HeadlessBackend::openHelp(const std::string& path) {
    helpOpened.push_back(path);
    return helpOpens;
}
bool HeadlessBackend::openUrl(const std::string& url) {
    urlsOpened.push_back(url);
    return true;
}
InstanceLock HeadlessBackend::acquireSingleInstance(const std::filesystem::path& lockFile) {
    instanceKeys.push_back(lockFile);
    // A lock held elsewhere takes precedence over a configured error code; a nonzero code gives
    // Failed with the reason text for that code.
    if (otherInstanceRunning) return {InstanceLock::State::HeldElsewhere, 0, {}};
    if (instanceLockError != 0)
        return {InstanceLock::State::Failed, instanceLockError, text::writeErrorReason(instanceLockError)};
    return {InstanceLock::State::Taken, 0, {}};
}

}  // namespace platform
