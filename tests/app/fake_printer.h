// A printer for tests: it keeps every job it is given and answers with the outcome
// the test sets, so reports can be checked without a spooler, device or file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/printer.h"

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
