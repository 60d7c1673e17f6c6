// What report tests print with: a printer that keeps every job it is given and
// answers with the outcome the test sets, so reports can be checked without a
// spooler, device or file; and a clock that holds the headings' date and time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/printer.h"
#include "app/report_frame.h"

class TFakePrinter : public TPrinter {
 public:
  struct Job {
    std::string Title;
    std::string Report;
  };

  explicit TFakePrinter(PrintOutcome answer = {true, ""}) : Answer(std::move(answer)) {}
  PrintOutcome Deliver(std::string_view title, std::string_view report) override {
    Jobs.push_back({std::string(title), std::string(report)});
    return Answer;
  }

  // Installs a fake printer as the printer channel and returns it.
  static TFakePrinter& Install(PrintOutcome answer = {true, ""}) {
    auto printer = std::make_unique<TFakePrinter>(std::move(answer));
    TFakePrinter& kept = *printer;
    Printer = std::move(printer);
    return kept;
  }

  PrintOutcome Answer;
  std::vector<Job> Jobs;
};

// While it lives, report headings show 06/15/2024 14:30:05, so golden reports stay
// the same from run to run; the clock it found is put back when it goes.
class TFixedReportClock {
 public:
  TFixedReportClock() : saved_(std::move(ReportClock)) {
    ReportClock = [] { return ReportMoment{"06/15/2024", "14:30:05"}; };
  }
  ~TFixedReportClock() { ReportClock = std::move(saved_); }
  TFixedReportClock(const TFixedReportClock&) = delete;
  TFixedReportClock& operator=(const TFixedReportClock&) = delete;

 private:
  std::function<ReportMoment()> saved_;
};
