#pragma once
// What every native control of a framed form shares on GTK: a box of the
// control's exact size in its container (a frame's or the form's GtkFixed)
// holding the kind's widget, geometry in twips, visibility, enabled state,
// font and colours, tooltip, stacking, Tab order and the mouse. Each kind adds
// only its own aspects and signals.
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/gtk/GtkControlStyle.h"
#include "toolkit/gtk/GtkFormContext.h"
#include "toolkit/gtk/Owned.h"

namespace tk::gtk {

class GtkControlPeer : public ControlPeer {
public:
    ~GtkControlPeer() override;
    GtkControlPeer(const GtkControlPeer&) = delete;
    GtkControlPeer& operator=(const GtkControlPeer&) = delete;

    // The control's box; asking for it builds the form's widgets.
    NativeHandle handle() const override;
    void changed(Aspect aspect) override;
    // Builds the box and the kind's widgets from the control's state, once
    // the form's window is there; the holding frame's go first.
    void build();

    // Where the controls a frame holds go; null for the other kinds.
    virtual GtkWidget* inside() const { return nullptr; }
    GtkWidget* box() const { return box_.get(); }
    // The widget that takes the focus, the first one Tab reaches in the box.
    GtkWidget* native() const { return native_; }
    // A container of control boxes draws them in the model's stacking order.
    static void keepStacked(GtkWidget* fixed);

protected:
    GtkControlPeer(Control& control, std::shared_ptr<GtkFormContext> context);
    // Each kind builds its widgets from the model and hands the outer one to
    // create(): the widget goes into the box and the box into the container;
    // the common aspects follow.
    virtual void buildNative() = 0;
    void create(GtkWidget* native);

    // The kind's own aspects, once built.
    virtual void mirror(Aspect) {}
    // Labels, pictures and frames report left presses, releases and clicks
    // themselves; other kinds click through their own signals.
    virtual bool reportsLeftButton() const { return false; }
    // Style selectors among the box's widgets: text takes the font and the
    // text colour, back the control's own back colour; extra is the kind's own.
    virtual const char* textSelector() const { return "*"; }
    virtual const char* backSelector() const { return "controlbox"; }
    virtual std::string extraCss() const { return {}; }
    // The widget the enabled state greys.
    virtual GtkWidget* enabledTarget() const { return native_; }
    // The widget whose needed size must fit the box for the control's text to
    // show whole; null where the text scrolls or there is none.
    virtual GtkWidget* textHolder() const { return native_; }
    // Whether the text holder's smallest size fits a box of this size, with
    // the text at this share of its font's size.
    virtual bool textFits(int width, int height, double textScale) const;

    // Null once the form detached its peers: input goes nowhere then.
    Control* control() const { return context_->form ? &control_ : nullptr; }
    const Control& model() const { return control_; }
    GtkFormContext& context() const { return *context_; }
    // Whether a change on the native side is this peer's own mirroring.
    bool mirroring() const { return mirroring_ > 0; }
    // Runs a change of the native widget that must not come back as input.
    template <class Body>
    void quietly(Body&& body) {
        ++mirroring_;
        body();
        --mirroring_;
    }
    // The access key's target: the next control after this one that takes the focus.
    bool focusNextControl();

    // The look, with the text as large as the font says or as large as fits.
    void applyStyle();

    GtkWidget* native_ = nullptr;

private:
    static GtkControlPeer* of(GtkWidget* box);
    GtkWidget* containerFixed() const;
    void applyGeometry();
    bool loadStyle(double textScale);  // false: that sheet was in use already
    void applyTooltip();
    void applyFocusChain();
    static std::vector<GtkWidget*> stackedChildren(GtkWidget* fixed);
    static gboolean drawStacked(GtkWidget* fixed, cairo_t* cr, gpointer);
    void restackSiblings();
    void connectMouse();
    bool ownsCurrentEvent() const;
    void report(void (Control::*event)(int, int, double, double), int button, double x, double y);
    static void onPressed(GtkGestureMultiPress*, gint count, gdouble x, gdouble y, gpointer self);
    static void onReleased(GtkGestureMultiPress*, gint count, gdouble x, gdouble y, gpointer self);
    static void onMotion(GtkEventControllerMotion*, gdouble x, gdouble y, gpointer self);
    void leftReleased(double x, double y);

    Control& control_;
    std::shared_ptr<GtkFormContext> context_;
    GObjectPtr<GtkWidget> box_;  // our reference: the box outlives its container's; null until built
    GObjectPtr<GtkGesture> press_;
    GObjectPtr<GtkEventController> motion_;
    ControlStyle style_;
    PixelRect fittedTo_;  // the box size the text was last fitted to
    long creationIndex_ = 0;
    unsigned long raisedAt_ = 0;  // 0: never raised
    int mirroring_ = 0;
    bool leftPressed_ = false;
    bool clickOnRelease_ = false;
};

std::unique_ptr<ControlPeer> createGtkControlPeer(Control& control, std::shared_ptr<GtkFormContext> context);

}  // namespace tk::gtk
