/*
 * Composes a report as one byte string and delivers it whole at the end. Line counting and page
 * breaks meet in a single flag: Reserve sets it, and the next Write or EndLine turns it into a
 * form feed and a new heading. The first heading is the caller's to ask for with PageHeading,
 * since the constructor writes nothing.
 */
#include "app/report_frame.h"

#include <cstdio>

#include "app/printer.h"
#include "app/text_utils.h"
#include "db/kit/dates.h"
#include "framework/desktop.h"
#include "framework/message_box.h"
#include "framework/program.h"
#include "framework/rect.h"

std::function<ReportMoment()> ReportClock = [] { return ReportMoment{kit::SystemDate(), kit::SystemTime()}; };

namespace {

// Width of the columns the recipe name is centred in.
constexpr std::size_t kNameColumns = 60;
// What the standard message box shows whole: a text this long, of words this long.
// A longer text (a long error line from lp) or a longer word (a path) gets a box as
// wide as the screen allows, so it is not broken in the middle of a word.
constexpr std::size_t kShortMessage = 100;
constexpr std::size_t kShortWord = 34;

bool FitsTheStandardBox(const std::string& text) {
  if (text.size() > kShortMessage) return false;
  std::size_t word = 0;
  for (char ch : text) {
    // A blank restarts the count, so a word of 34 characters passes and a 35th character in a row
    // fails the text.
    word = ch == ' ' ? 0 : word + 1;
    if (word > kShortWord) return false;
  }
  return true;
}

std::string Blanks(int count) {
  return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' ');
}

void ShowOutcome(const std::string& text, std::uint16_t style) {
  if (FitsTheStandardBox(text)) {
    MessageBox(text, style | mfOKButton);
    return;
  }
  TRect bounds(0, 0, 76, 9);
  if (TProgram::Application != nullptr && TProgram::Application->Desktop != nullptr) {
    TPoint size = TProgram::Application->Desktop->Size();
    // The box starts at 0,0, so B is also its size: on an 80 by 23 desktop it moves by 2 and 7.
    bounds.Move((size.X - bounds.B.X) / 2, (size.Y - bounds.B.Y) / 2);
  }
  MessageBoxRect(bounds, text, style | mfOKButton);
}

}  // namespace

TReportFrame::TReportFrame(const ReportHeading& heading, std::string_view recipeName)
    : heading_(heading), recipeName_(recipeName) {}

void TReportFrame::PageHeading() {
  ++page_;
  char page[16];
  std::snprintf(page, sizeof page, "%3d", page_);
  bytes_ += Blanks(heading_.BlanksBeforeTitle);
  bytes_ += heading_.Title;
  bytes_ += Blanks(heading_.BlanksAfterTitle);
  bytes_ += "Page: ";
  bytes_ += page;
  bytes_ += "\r\n";
  ReportMoment moment = ReportClock();
  bytes_ += moment.Date + " " + moment.Time + Blanks(heading_.BlanksBeforeName) +
            Centred(recipeName_, kNameColumns) + "\r\n";
  bytes_ += "\r\n";
  // Three lines are written, so 4 is the number of the next one. After 52 counted lines it is 56,
  // past MaxPerPage, and a break is asked for with 55 lines on the page.
  lineCount_ = 4;
}

void TReportFrame::Write(std::string_view text) {
  TakeAskedBreak();
  bytes_ += text;
}

void TReportFrame::EndLine() {
  TakeAskedBreak();
  bytes_ += "\r\n";
}

void TReportFrame::Line(std::string_view text) {
  Write(text);
  EndLine();
}

void TReportFrame::CountedLine(std::string_view text) {
  Line(text);
  CountLines(1);
  BreakWhenFull();
}

void TReportFrame::CountedText(std::string_view text) {
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      Write(text);
      return;
    }
    CountedLine(text.substr(0, end));
    // CR LF comes off as one line end; otherwise its LF would count as an extra empty line.
    bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
  }
}

void TReportFrame::CountLines(int lines) {
  lineCount_ += lines;
}

void TReportFrame::Reserve(int lines) {
  if (lineCount_ + lines > MaxPerPage) breakAsked_ = true;
}

void TReportFrame::FormFeed() {
  // A break left pending would put a second form feed and a heading before the next text.
  breakAsked_ = false;
  bytes_ += '\f';
}

std::string TReportFrame::JobTitle() const {
  std::string name = Trim(recipeName_);
  return name.empty() ? std::string(heading_.Title) : std::string(heading_.Title) + " - " + name;
}

void TReportFrame::TakeAskedBreak() {
  if (!breakAsked_) return;
  // Cleared so that later writes do not start yet another page.
  breakAsked_ = false;
  bytes_ += '\f';
  PageHeading();
}

bool PrintReport(const TReportFrame& frame) {
  if (frame.Bytes().empty()) return false;
  PrintOutcome outcome = Printer != nullptr ? Printer->Deliver(frame.JobTitle(), frame.Bytes())
                                            : PrintOutcome{false, "Printing failed: no printer is set up."};
  if (!outcome.Message.empty()) ShowOutcome(outcome.Message, outcome.Delivered ? mfInformation : mfError);
  return outcome.Delivered;
}
