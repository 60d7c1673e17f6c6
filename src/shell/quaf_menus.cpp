/*
 * Two builders describe the program's commands as plain data: one nests submenus, entries and
 * separator lines into a menu bar, the other fills a status line. Both return a fresh value on
 * each call and keep no state, and an entry merely carries the command number that other code acts
 * on. The two tables overlap: F1, F2, F3, Alt-F3, F5, F6 and Ctrl-F5 stand in both with the same
 * command, so a change to one of these in one table needs the same change in the other.
 */
#include "shell/quaf_menus.h"

#include "app/help_contexts.h"
#include "app/quaf_commands.h"
#include "framework/terminal/keys.h"

// Key code and key label are separate arguments and neither is derived from the other, so
// rebinding a key means changing both: kbAltN goes with "Alt-N". An entry with kbNoKey leaves the
// label out. Entries that read alike carry different commands: "Save..." sends cmQuafSave but
// "Save to File..." sends cmSave, and "Get Recipe..." sends cmRcpEdit but "Open File..." sends
// cmFileOpen. The QRX and text exports have their own commands but share the help context
// hcOExport.
TMenu QuafMenu() {
  return TMenu{{
      SubMenu("~F~ile", hcNoContext,
              {
                  MenuItem("~N~ew Recipe...", cmRcpCreate, kbAltN, hcFrcpCreate, "Alt-N"),
                  MenuItem("Get ~R~ecipe...", cmRcpEdit, kbF3, hcFrcpEdit, "F3"),
                  MenuItem("Get ~T~emplate...", cmrcpTemplate, kbAltT, hcFrcpTemplate, "Alt-T"),
                  MenuItem("~O~pen File...", cmFileOpen, kbNoKey, hcFFileOpen),
                  MenuItem("~S~ave...", cmQuafSave, kbF2, hcFQuafSave, "F2"),
                  MenuItem("Save to ~F~ile...", cmSave, kbNoKey, hcFSave),
                  MenuItem("~D~elete...", cmDelete, kbNoKey, hcFDelete),
                  MenuItem("Open ~L~og...", cmOpenLog, kbAltL, hcFOpenLog, "Alt-L"),
                  MenuItem("~C~hg Dir...", cmChgDir, kbNoKey, hcFChgDir),
                  MenuItem("~P~rint...", cmPrint, kbAltP, hcFPrint, "Alt-P"),
                  MenuItem("About", cmAbout, kbNoKey, hcFAbout),
                  MenuLine(),
                  MenuItem("D~O~S Shell", cmDosShell, kbNoKey, hcFDosShell),
                  MenuItem("E~x~it", cmQuit, kbAltX, hcFExit, "Alt-X"),
              }),
      SubMenu("~E~dit", hcNoContext,
              {
                  MenuItem("~U~ndo", cmUndo, kbNoKey, hcEUndo),
                  MenuLine(),
                  MenuItem("Cu~t~", cmCut, kbShiftDel, hcECut, "Shift-Del"),
                  MenuItem("~C~opy", cmCopy, kbCtrlIns, hcECopy, "Ctrl-Ins"),
                  MenuItem("~P~aste", cmPaste, kbShiftIns, hcEPaste, "Shift-Ins"),
                  MenuItem("~S~how clipboard", cmShowClip, kbNoKey, hcEShowClip),
                  MenuLine(),
                  MenuItem("~C~lear", cmClear, kbCtrlDel, hcEClear, "Ctrl-Del"),
              }),
      SubMenu("~S~earch", hcNoContext,
              {
                  MenuItem("Filter ~Q~UAF Recipes...", cmFilter, kbNoKey, hcSFilterQUAF),
                  MenuItem("~F~ind...", cmFind, kbNoKey, hcSFind),
                  MenuItem("~R~eplace...", cmReplace, kbNoKey, hcSReplace),
                  MenuItem("~S~earch again", cmSearchAgain, kbNoKey, hcSSearchAgain),
              }),
      SubMenu("~O~ptions", hcNoContext,
              {
                  MenuItem("~S~ort Order...", cmSortOrder, kbNoKey, hcOSort),
                  MenuItem("~P~ack Database", cmPack, kbNoKey, hcOPack),
                  MenuItem("E~x~port to QRX file...", cmExpQRX, kbNoKey, hcOExport),
                  MenuItem("Export to ~t~ext file...", cmExpTXT, kbNoKey, hcOExport),
                  MenuItem("~I~mport QRX file...", cmImport, kbNoKey, hcOImport),
                  MenuItem("Import ~B~eerXML file...", cmImportBeerXML, kbNoKey, hcOImportBeerXML),
                  MenuItem("~E~xport to BeerXML file...", cmExportBeerXML, kbNoKey, hcOExportBeerXML),
                  MenuItem("~H~op Maintenance...", cmHopMnt, kbNoKey, hcOHopMaint),
              }),
      SubMenu("~T~ools", hcNoContext,
              {
                  MenuItem("~C~alculator", cmCalculator, kbNoKey, hcCalculator),
                  MenuItem("Ca~l~endar", cmCalendar, kbNoKey, hcCalendar),
                  MenuItem("~H~op IBU worksheet", cmHops, kbNoKey, hcTHopIBUWS),
                  MenuItem("~J~udge Log Entry", cmJudge, kbNoKey, hcTJudgeEntry),
                  MenuItem("~P~rint Beer Labels", cmLabels, kbNoKey, hcTLabels),
              }),
      SubMenu("~W~indows", hcNoContext,
              {
                  MenuItem("~S~ize/move", cmResize, kbCtrlF5, hcWSizeMove, "Ctrl-F5"),
                  MenuItem("~Z~oom", cmZoom, kbF5, hcWZoom, "F5"),
                  MenuItem("~T~ile", cmTile, kbNoKey, hcWTile),
                  MenuItem("C~a~scade", cmCascade, kbNoKey, hcWCascade),
                  MenuItem("~N~ext", cmNext, kbF6, hcWNext, "F6"),
                  MenuItem("~P~revious", cmPrev, kbShiftF6, hcWPrevious, "Shift-F6"),
                  MenuItem("~C~lose", cmClose, kbAltF3, hcWClose, "Alt-F3"),
              }),
      MenuItem("~H~elp", cmHelp, kbF1, hcNoContext, "F1"),
  }};
}

// F3 reads "Open" here but sends cmRcpEdit, the command of "Get Recipe..." in the File menu, not
// the cmFileOpen of "Open File...". F10 with cmMenu has no entry in QuafMenu, so of the two tables
// this one alone binds it. The single range 0 to 0xFFFF spans all 16-bit help contexts.
std::vector<TStatusDef> QuafStatusDefs() {
  return {TStatusDef{0,
                     0xFFFF,
                     {
                         {"~F1~ Help", kbF1, cmHelp},
                         {"~F2~ Save", kbF2, cmQuafSave},
                         {"~F3~ Open", kbF3, cmRcpEdit},
                         {"~Alt-F3~ Close", kbAltF3, cmClose},
                         {"~F5~ Zoom", kbF5, cmZoom},
                         {"~F6~ Next", kbF6, cmNext},
                         {"~F10~ Menu", kbF10, cmMenu},
                         {"", kbCtrlF5, cmResize},
                     }}};
}
