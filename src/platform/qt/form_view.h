#pragma once
// The Qt view of one loaded form: its top-level window and one widget per control. The view
// refreshes widgets from the model with their signals blocked and turns only what the user does
// into the controls' user actions. When the form unloads the view lets go of the model at once
// and its Qt objects are deleted later, because the unload may run inside one of their signals.
#include <QFont>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/form.h"

class QTimer;
class QMouseEvent;
class QKeyEvent;
class QLineEdit;

namespace platform {
class Control;
}

namespace platform::qt {

class QtBackend;
class FormView;

// The frame a form's outer size counts in (its client area is the rest), and the form told of its
// height in twips.
QMargins designFrameOf(const Form& f);
void noteDesignFrame(Form& f, double twipsPerPixelY);

class FormWindow : public QWidget {
public:
    explicit FormWindow(FormView* view);
    void drop() { view_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QPointer<FormView> view_;
};

struct ControlView {
    Control* control = nullptr;
    QWidget* widget = nullptr;  // none for a timer
    QTimer* timer = nullptr;
    // What the widget shows, so that a refresh touches only what changed.
    std::vector<std::string> items;
    bool itemsShown = false;
    std::string picture;
    bool pictureShown = false;
    int selStart = -1, selLength = -1;
    int topIndex = -1;
    bool userEditing = false;
    int indexAtPress = -2;  // the list's selection when the mouse went down
    QLineEdit* comboEdit = nullptr;
    std::pair<int, int> lastClickCell{-1, -1};
    // The control's font as last converted: a refresh converts it again only when it changed.
    std::optional<Font> fontConverted;
    bool fontForNumber = false;
    QFont qfont;
    // The stacking rank the widget was last stacked by.
    int stackRank = 0;
};

class FormView : public QObject {
public:
    FormView(QtBackend& backend, Form& form);
    ~FormView() override;

    Form* form() const { return form_; }
    FormWindow* window() const { return window_; }
    QWidget* widgetOf(const Control& c) const;

    // Lets go of the model: the controls' and the form's view updates are cleared, signals and
    // filters disconnected, timers stopped. The widgets stay until deleted.
    void detach();
    // Builds widgets for controls added to the loaded form since the last call.
    void addMissingControls();
    // Shows the window; a modal show passes the window it is shown over.
    void show(QWidget* owner);

    // Window events.
    void closeRequested();
    void windowMoved();
    void windowResized();
    void windowStateChanged();
    void windowActivated();
    void windowDeactivated();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ControlView& createView(Control* c);
    QWidget* makeWidget(ControlView& cv);
    // Turns the widget's user signals into the control's user actions.
    void connectWidget(ControlView& cv);
    void connectTextBox(ControlView& cv);
    void connectListBox(ControlView& cv);
    void connectDirList(ControlView& cv);
    void connectScrollBar(ControlView& cv);
    void connectGrid(ControlView& cv);
    void watch(QWidget* w);
    void replaceWidget(ControlView& cv);
    void unhook(QWidget* w);
    bool widgetFits(const ControlView& cv) const;

    void refreshForm();
    void applyFrameHints();
    void applyFormGeometry();
    QMargins frameMargins() const;
    // The frame that a form's outer size counts in: its client area is the rest.
    QMargins designFrame() const;
    // Shows the control's state: place, stacking, enabled state, tooltip, font, what its kind
    // shows, visibility and focus.
    void refreshControl(ControlView& cv);
    void refreshEnabled(ControlView& cv);
    void refreshFont(ControlView& cv);
    void refreshContent(ControlView& cv);
    void refreshTabStrip(ControlView& cv);
    void placeWidget(ControlView& cv);
    // Whether the control's texts are measured to show it: captions condensed to fit, a list
    // ended after a whole entry. Measuring loads their fonts, so a control waits until it and
    // its window show.
    bool measures(const Control& c) const;
    // The pixel height of a list box of integral height designed `height` pixels high.
    int integralListHeight(const ControlView& cv, int height) const;
    void restack(QWidget* parent);
    void refreshTimer(ControlView& cv);
    void refreshTextBox(ControlView& cv);
    void refreshList(ControlView& cv);
    void refreshCombo(ControlView& cv);
    void refreshDriveList(ControlView& cv);
    void refreshDirList(ControlView& cv);
    void takeSelection(ControlView& cv);

    // Runs a user action or a model change caused by the user, then shows the control's state
    // (the model may have refused what the widget already did).
    void userAct(ControlView& cv, const std::function<void()>& action);
    void formAct(const std::function<void()>& action);

    ControlView* ownerOf(QWidget* w) const;
    bool mouseEvent(QWidget* w, QMouseEvent* e);
    bool keyEvent(QWidget* w, QKeyEvent* e);
    void focusIn(QWidget* w);
    int pxX(double twips) const;
    int pxY(double twips) const;

    QtBackend& backend_;
    Form* form_;
    FormWindow* window_;
    std::vector<std::unique_ptr<ControlView>> views_;
    QHash<const QWidget*, ControlView*> byWidget_;
    int refreshDepth_ = 0;
    bool applyingWindow_ = false;
    bool takingSelection_ = false;
    QMargins appliedMargins_;
    ControlView* pressed_ = nullptr;
    // The window that was active when this one showed, for a window that must not keep the
    // activation a platform gave it anyway.
    QPointer<QWidget> activeBefore_;
    // Whether the window has been shown (see measures).
    bool measuring_ = false;
};

}  // namespace platform::qt
