#include "help/Tooltips.h"

#include <vector>

#include "toolkit/Errors.h"
#include "toolkit/WindowSystem.h"

namespace {

constexpr const char* moduleLabel = "Module modTooltips";
constexpr int narrowestWrap = 40;

// One tooltip window at a time. The last request outlives the window, so a
// request after the window went still makes a new one.
struct TooltipState {
    tk::NativeHandle window = 0;
    tk::NativeHandle lastParent = 0;
    std::string lastText, lastTitle;
};

TooltipState& tooltip() {
    static TooltipState state;
    return state;
}

// Positions count characters, not bytes: a line is split into its UTF-8
// sequences, each one character.
std::vector<std::string> characters(const std::string& line) {
    std::vector<std::string> out;
    for (size_t i = 0; i < line.size();) {
        size_t length = 1;
        while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) ++length;
        out.push_back(line.substr(i, length));
        i += length;
    }
    return out;
}

std::string joined(const std::vector<std::string>& chars, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
    return out;
}

// Breaks one line: at the last space within the first width + 1 characters,
// dropping that space, or after width characters when there is none.
std::string wrapLine(const std::string& line, size_t width) {
    std::vector<std::string> rest = characters(line);
    if (rest.size() <= width) return line;
    std::string wrapped;
    while (rest.size() > width) {
        size_t space = std::string::npos;
        for (size_t i = 0; i <= width && i < rest.size(); ++i)
            if (rest[i] == " ") space = i;
        const size_t cut = space == std::string::npos ? width : space;
        wrapped += joined(rest, 0, cut) + "\n";
        rest.erase(rest.begin(), rest.begin() + static_cast<long>(space == std::string::npos ? width : space + 1));
    }
    return wrapped + joined(rest, 0, rest.size());
}

}  // namespace

void FormatTooltipText(std::string& text, int& wrapWidth) {
    tk::trapped("FormatTooltipText", moduleLabel, [&] {
        if (wrapWidth == 0) return;
        if (wrapWidth < narrowestWrap) wrapWidth = narrowestWrap;
        const size_t width = static_cast<size_t>(wrapWidth);
        if (characters(text).size() <= width) return;
        std::string out;
        for (size_t start = 0;;) {
            const size_t end = text.find('\n', start);
            out += wrapLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start), width);
            if (end == std::string::npos) break;
            out += "\n";
            start = end + 1;
        }
        text = std::move(out);
    });
}

// Runs at every pointer move over a control with balloon help: while the
// pointer stays over one control nothing is rebuilt.
void CreateToolTip(tk::NativeHandle parent, const std::string& text, int icon, const std::string& title,
                   std::optional<tk::Colour> backColour, std::optional<tk::Colour> textColour, bool centred,
                   bool balloon, int wrapWidth, int initialDelayMs, int displayTimeMs) {
    tk::trapped("CreateToolTip", moduleLabel, [&] {
        TooltipState& state = tooltip();
        if (state.window && text == state.lastText && parent == state.lastParent && title == state.lastTitle) return;
        state.lastParent = parent;
        state.lastText = text;
        state.lastTitle = title;
        destroyToolTipWindow();

        tk::TooltipWindowSpec spec;
        spec.parent = parent;
        spec.text = text;
        FormatTooltipText(spec.text, wrapWidth);
        spec.title = title;
        spec.icon = icon;
        spec.backColour = backColour;
        spec.textColour = textColour;
        spec.centred = centred;
        spec.balloon = balloon;
        spec.initialDelayMs = initialDelayMs;
        spec.displayTimeMs = displayTimeMs;
        // A window that could not be made is not an error: no balloon shows.
        state.window = tk::windows().createTooltipWindow(spec);
    });
}

void destroyToolTipWindow() {
    TooltipState& state = tooltip();
    if (!state.window) return;
    const tk::NativeHandle window = state.window;
    state.window = 0;
    tk::windows().destroyTooltipWindow(window);
}
