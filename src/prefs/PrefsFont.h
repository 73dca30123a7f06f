#pragma once
// The preferences font: chosen in the system's font dialog, applied to a
// window's text-bearing controls, and stored in four settings.
#include <cstdint>
#include <string>

namespace tk {
class Form;
}

// A font as the dialog and the settings describe it.
struct FontChoice {
    std::string name;
    int size = 0;  // whole points, 16-bit
    int weight = 0;
    int style = 0;
    std::int32_t colour = 0;  // a Windows colour value
    bool italic = false;
    bool underline = false;
};

// Opens the font dialog on the record's face, size and style; true when the
// user confirmed, and then the record holds the choice.
bool fDialogFont(FontChoice& record);
// The dialog for these values; chosen tells whether the user confirmed.
void displayFontSelector(FontChoice& font, bool& chosen);
// The dialog, then (when apply) the chosen font on the target window.
void changeFont(tk::Form& target, bool apply, FontChoice& font, bool& chosen);
// Face, size, italic and text colour for every text-bearing control; command
// buttons keep their text colour. Weight and style are not used.
void changeFormFont(tk::Form& window, const std::string& name, int size, int weight, int style, bool italic,
                    std::int32_t colour);

