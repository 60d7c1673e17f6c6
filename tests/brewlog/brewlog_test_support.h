// Shared ground for the brew log's program tests: the real application in a scratch
// data directory, with recipes, log entries, hop records and tastings made through
// the database layer, the log windows on the desktop, and the stored bytes of the
// log table and its memo file read back after the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../shell/quaf_app_support.h"

class TLogWindow;

class BrewLogTest : public QuafAppTest {
 protected:
  // Appends recipe `id` named `name` with batch size `gallons`.
  static void AddRecipe(std::int32_t id, const std::string& name, double gallons = 5.0);
  // Appends log entry `id` of recipe `recipe` started on `started` (MM/DD/YYYY or
  // empty) with the gravities given; returns its record number.
  static std::int32_t AddLog(std::int32_t id, std::int32_t recipe, const std::string& started,
                             double startGravity = 0, double endGravity = 0);
  // Gives the log entry at record `recNo` the notes `lines`.
  static void SetNotes(std::int32_t recNo, const std::vector<std::string>& lines);
  // Appends a hop addition of log entry `log` (0 for the hop list).
  static void AddHop(std::int32_t log, const std::string& name, double aau = 5.0, double oz = 1.0,
                     std::int32_t boil = 60);
  // Appends tasting `number` of log entry `log`.
  static void AddTasting(std::int32_t log, std::int32_t number);

  // The log window selected on the desktop; null when none is.
  TLogWindow* SelectedLogWindow() const;
  // The number of log windows on the desktop.
  int LogWindowCount() const;

  // The bytes of record `recNo` (1 for the placeholder) of table `file` as stored.
  std::string RecordBytes(const std::string& file, std::int32_t recNo) const;
  // The bytes of the memo text at `block` of memo file `file`, up to its 0x1A.
  std::string MemoBytes(const std::string& file, std::int32_t block) const;
  // Whether each record of table `file` carries the deletion mark, in file order.
  std::vector<bool> DeletionMarks(const std::string& file) const;

  // Whether any frame shown so far held `text`, however a box wrapped it.
  bool EverSaid(const std::string& text) const;
  // How many of the snapshots show `text`, however a box wrapped it.
  int SnapshotsSaying(const std::string& text) const;

  // Starts the application with the About box answered (Enter), so that the script
  // goes on from the empty desktop.
  void StartPastAbout();
};
