// The Development tab: debug mode, the double-click command and file, the
// project file the development tool opens, and the link to the source.
#include <string>

#include "platform/FileHelpers.h"
#include "platform/ShellOpen.h"
#include "platform/WebPages.h"
#include "prefs/Panels.h"
#include "prefs/PlanetPrefs.h"
#include "prefs/PrefsTables.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

namespace {

// A namespace-level string because the Note row takes only a const char*: the c_str() handed to
// buildRows stays valid for the program's life. It ends with the same repository address that the
// label's double-click opens.
const std::string gitHubCaption = std::string(
                                      "The code for the Orvelle widget can be found on GitHub. Double-click the "
                                      "address to visit it: ") +
                                  webpages::sourceRepository;

// Index 0 of the Debug list means off. Off puts the example text in the editor box and disables
// the editor row. Any other index restores the stored settings().defaultEditor and enables the
// row. Each step is wrapped in next on its own, under this procedure's name.
void cmbDebug_Click(planetPrefs& p) {
    tk::ResumeNext next{"cmbDebug_Click", prefsLabel};
    next([&] { p.enableSave(); });
    // Read once, before the steps, so the text and all four enable states follow the same choice.
    const bool debugOff = p.combo("cmbDebug").listIndex() == 0;
    next([&] { p.text("txtDefaultEditor").setText(debugOff ? defaultEditorExample : settings().defaultEditor); });
    // The editor box, its label, its browse button and the note below it are enabled together, and
    // only while Debug is on.
    for (const char* name : {"txtDefaultEditor", "lblDefaultEditor", "btnDefaultEditor", "lblDefaultEditorNote"})
        next([&] { p.get<tk::Control>(name).setEnabled(!debugOff); });
}

// The two browse buttons: choose a file for the box, offering to create a
// file that does not exist yet.
void browseForFile(planetPrefs& p, const char* procedure, const char* boxName) {
    // The caller passes its own handler name, so both browse buttons report under the button that
    // was clicked.
    tk::ResumeNext next{procedure, prefsLabel};
    std::string chosen;
    // chosen starts empty; if selectFileTarget leaves it empty, the box keeps its text and nothing
    // is asked.
    next([&] { selectFileTarget(p.text(boxName).text(), chosen); });
    if (chosen.empty()) return;
    next([&] { p.text(boxName).setText(chosen); });
    next([&] {
        // A file that already exists needs no question.
        if (fFExists(chosen)) return;
        const tk::MsgAnswer answer = tk::services().messageBox(
            "The file doesn't currently exist, do you want me to create the chosen file, "
            "   -  are you sure?",
            "Orvelle", tk::MsgButtons::YesNo, tk::MsgIcon::None);
        // A file is created only on Yes. A failed create raises error 75. On No the box keeps the
        // path of a file that still does not exist.
        if (answer == tk::MsgAnswer::Yes && !tk::services().createEmptyFile(chosen))
            throw tk::RuntimeError(75, "Path/File access error");
    });
}

}  // namespace

// The rows are built first, because every later lookup by name (lblGitHub, the text boxes, the
// combo, the buttons) needs those controls to exist.
void buildDevelopmentPanel(planetPrefs& prefs, tk::Frame& inner) {
    buildRows(prefs, inner,
              {
                  {.label = "Debug :", .kind = RowKind::Combo, .name = "cmbDebug", .width = 1500},
                  {.label = "DblClick Command :", .kind = RowKind::Text, .name = "txtDblClickCommand"},
                  {.label = "Open File :", .kind = RowKind::Text, .name = "txtOpenFile",
                   .button = {"btnOpenFile", "...", 375}},
                  {.label = "Default Editor :", .kind = RowKind::Text, .name = "txtDefaultEditor",
                   .button = {"btnDefaultEditor", "...", 375}},
                  {.label = "", .kind = RowKind::Note, .name = "lblDefaultEditorNote",
                   .caption = "The project file that \"Edit Widget using...\" opens in your development tool "
                              "while Debug is ON.",
                   .lines = 2},
                  {.label = "", .kind = RowKind::Note, .name = "lblGitHub", .caption = gitHubCaption.c_str(),
                   .lines = 3},
              },
              panelColumns());
    // Handlers capture this pointer rather than the local reference, so the prefs window must
    // outlive the controls that call them.
    planetPrefs* p = &prefs;
    tk::Label& gitHub = prefs.label("lblGitHub");
    gitHub.setTooltipText("Double Click to visit github");
    // A double-click asks for confirmation before opening the repository address, with errors
    // trapped under the label's handler name.
    gitHub.onDblClick = [p] {
        tk::trapped("lblGitHub_dblClick", prefsLabel, [p] {
            confirmAndOpen("This option opens a browser window and take you straight to Github. Proceed?",
                           webpages::sourceRepository, p->handle());
        });
    };
    // The address lights up under the pointer, and goes back to the text
    // colour once the pointer is over the panel around it.
    auto linkColour = [&gitHub](tk::SystemColour colour) {
        // Each handler keeps a reference to the label and its own copy of the colour, so one
        // factory serves all three mouse-move hooks.
        return [&gitHub, colour](tk::MouseButtons, tk::Modifiers, double, double) {
            gitHub.setForeColour(tk::systemColour(colour));
        };
    };
    // Over the address the text takes the highlight colour.
    gitHub.onMouseMove = linkColour(tk::SystemColour::Highlight);
    // Moving onto the inner frame, or onto the frame that holds it, sets the text colour back,
    // which is how the highlight ends.
    inner.onMouseMove = linkColour(tk::SystemColour::ButtonText);
    if (tk::Frame* panel = inner.container()) panel->onMouseMove = linkColour(tk::SystemColour::ButtonText);
    // These three boxes only enable Save; their values are not read here.
    enableSaveOn(prefs, {"txtDblClickCommand", "txtOpenFile", "txtDefaultEditor"});
    onChange(prefs, "cmbDebug", [p] { cmbDebug_Click(*p); });
    p->button("btnOpenFile").onClick = [p] { browseForFile(*p, "btnOpenFile_Click", "txtOpenFile"); };
    p->button("btnDefaultEditor").onClick = [p] { browseForFile(*p, "btnDefaultEditor_Click", "txtDefaultEditor"); };
}
