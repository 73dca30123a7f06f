// MINIMAL PLACEHOLDER for framed forms: an empty GtkWindow that follows the
// form's caption, geometry and visibility, and controls that exist only as
// handles. Replaced wholesale by the framed-form peers.
#include "toolkit/gtk/GtkFormPeer.h"

#include <gtk/gtk.h>

namespace tk {

namespace {

class PlaceholderControlPeer : public ControlPeer {
public:
    NativeHandle handle() const override { return 0; }
    void changed(Aspect) override {}
};

class PlaceholderFormPeer : public FormWindowPeer {
public:
    explicit PlaceholderFormPeer(Form& form) : form_(&form), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
        changed(FormAspect::Caption);
        changed(FormAspect::Geometry);
        g_signal_connect(window_, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                             auto* peer = static_cast<PlaceholderFormPeer*>(self);
                             if (peer->form_) peer->form_->userClose();
                             return TRUE;
                         }),
                         this);
    }
    ~PlaceholderFormPeer() override { gtk_widget_destroy(window_); }
    NativeHandle handle() const override { return reinterpret_cast<NativeHandle>(window_); }
    void changed(FormAspect aspect) override {
        if (!form_) return;
        const PixelRect r = form_->outerPixels();
        switch (aspect) {
        case FormAspect::Caption: gtk_window_set_title(GTK_WINDOW(window_), form_->caption().c_str()); break;
        case FormAspect::Geometry:
            gtk_window_move(GTK_WINDOW(window_), r.left, r.top);
            gtk_window_resize(GTK_WINDOW(window_), std::max(r.width(), 1), std::max(r.height(), 1));
            break;
        case FormAspect::Visible: gtk_widget_set_visible(window_, form_->visible()); break;
        default: break;
        }
    }
    std::unique_ptr<ControlPeer> createControlPeer(Control&) override { return std::make_unique<PlaceholderControlPeer>(); }
    void detach() override {
        form_ = nullptr;
        gtk_widget_hide(window_);
    }

private:
    Form* form_;
    GtkWidget* window_;
};

}  // namespace

std::unique_ptr<FormWindowPeer> makeGtkFormPeer(Form& form) { return std::make_unique<PlaceholderFormPeer>(form); }

WindowSystem::FrameSize gtkFormFrame(const Form&) { return {}; }

}  // namespace tk
