/*
 * Maps each control the tests need to the object name its window gives it, with one namespace per
 * window: main, about and preferences. Tests pass these strings to findChild, so each must equal
 * the objectName set on the control. If either side is renamed, the lookup fails, and the helpers
 * that use these names stop the run with qFatal rather than return null.
 */
#pragma once
// The object names by which tests find the windows' controls: one table from
// what a control is to its name. The real-window scripts and accessibility
// tools see the same names.

namespace controls {

namespace main {
// This is the window's own name. findChild searches only descendants, so this entry cannot be
// found through a findChild call on the same window.
inline constexpr char Window[] = "Form1";
inline constexpr char ModuleList[] = "ComboBox1";
inline constexpr char ValueSplitter[] = "PairSplitter1";
// The digits do not follow the side: the input side is Panel2 and the output side Panel1. The hint
// boxes below run the same way round, so entries must not be paired by their numbers.
inline constexpr char InputSide[] = "Panel2";
inline constexpr char OutputSide[] = "Panel1";
inline constexpr char InputHeading[] = "Label3";
inline constexpr char OutputHeading[] = "Label2";
inline constexpr char InputHintBox[] = "CheckBox2";
inline constexpr char OutputHintBox[] = "CheckBox1";
// The window fixture's Grid(1) returns this grid, and any other number returns the output grid;
// its Values and SetValues work on column 1.
inline constexpr char InputGrid[] = "StringGrid1";
inline constexpr char OutputGrid[] = "StringGrid2";
inline constexpr char PicturePanel[] = "Panel3";
inline constexpr char Picture[] = "Image1";
inline constexpr char CalculateButton[] = "Button1";
inline constexpr char ResetButton[] = "Button3";
inline constexpr char StatusBar[] = "StatusBar1";
inline constexpr char ConnectionPanel[] = "ConnectionPanel";
inline constexpr char NoticePanel[] = "NoticePanel";
inline constexpr char Menu[] = "MainMenu1";
inline constexpr char FileMenu[] = "MenuItem1";
inline constexpr char EditMenu[] = "EditMenu";
inline constexpr char OperationMenu[] = "MenuItem16";
inline constexpr char ConfigurationMenu[] = "MenuItem10";
inline constexpr char HelpMenu[] = "MenuItem5";
inline constexpr char SaveReportAction[] = "MenuItem14";
inline constexpr char ExportNetlistAction[] = "ExportNetlistAction";
inline constexpr char ExportPdfAction[] = "ExportPdfAction";
inline constexpr char ExportPartsListAction[] = "ExportPartsListAction";
inline constexpr char PrintAction[] = "PrintAction";
inline constexpr char QuitAction[] = "MenuItem9";
inline constexpr char UndoAction[] = "UndoAction";
inline constexpr char RedoAction[] = "RedoAction";
inline constexpr char CopyValuesAction[] = "CopyValuesAction";
inline constexpr char PasteValuesAction[] = "PasteValuesAction";
inline constexpr char ResetAction[] = "MenuItem17";
inline constexpr char CalculateAction[] = "MenuItem18";
inline constexpr char PreferencesAction[] = "MenuItem12";
inline constexpr char SaveSettingsAction[] = "MenuItem19";
inline constexpr char HelpAction[] = "MenuItem2";
inline constexpr char SearchVersionAction[] = "MenuItem15";
inline constexpr char BugReportAction[] = "MenuItem7";
inline constexpr char AboutAction[] = "MenuItem6";
}  // namespace main

namespace about {
// Button1 and Label1 to Label3 also name controls in the other windows. The About tests therefore
// look them up with findChild on the dialog itself.
inline constexpr char Window[] = "Form2";
inline constexpr char Title[] = "Label1";
inline constexpr char Series[] = "Label2";
inline constexpr char Copyright[] = "Label7";
inline constexpr char HomePageCaption[] = "Label3";
inline constexpr char HomePageLink[] = "Label4";
inline constexpr char EmailCaption[] = "Label6";
inline constexpr char EmailLink[] = "Label5";
inline constexpr char CloseButton[] = "Button1";
}  // namespace about

namespace preferences {
inline constexpr char Window[] = "Form4";
inline constexpr char BrowserCaption[] = "Label1";
inline constexpr char BrowserEdit[] = "Edit1";
inline constexpr char PickBrowserButton[] = "Button4";
inline constexpr char MailerCaption[] = "Label2";
inline constexpr char MailerEdit[] = "Edit2";
inline constexpr char PickMailerButton[] = "Button5";
inline constexpr char NetworkBox[] = "GroupBox1";
inline constexpr char OfflineBox[] = "CheckBox1";
inline constexpr char SetButton[] = "Button1";
inline constexpr char CancelButton[] = "Button2";
inline constexpr char DefaultButton[] = "Button3";
}  // namespace preferences

}  // namespace controls
