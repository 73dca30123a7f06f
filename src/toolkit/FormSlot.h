#pragma once
// A form that loads on first use and is unloaded on demand.
#include <memory>

#include "toolkit/Retired.h"

namespace tk {

template <class Form>
class FormSlot {
public:
    Form& get() {
        if (!form_) form_ = std::make_unique<Form>();
        return *form_;
    }
    Form* ifLoaded() const { return form_.get(); }
    bool loaded() const { return form_ != nullptr; }
    // The form may be unloaded from inside one of its own handlers.
    void unload() { retire(std::move(form_)); }

private:
    std::unique_ptr<Form> form_;
};

}  // namespace tk
