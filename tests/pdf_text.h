#pragma once
// Reading a PDF back as its reader would: the text poppler's pdftotext
// extracts, and a check that given pieces appear in it in order.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

#include "shell_quote.h"

namespace tallivo::testing {

// Whether pdftotext can be run: through the POSIX shell (`command -v`). A
// Windows program's std::system runs cmd.exe, which has no such command and
// no pdftotext, under Wine neither.
inline bool HavePdfToText() {
#ifdef _WIN32
  return false;
#else
  return std::system("command -v pdftotext >/dev/null 2>&1") == 0;
#endif
}

// The text of `pdf` (pages first … last, 0 for all), in reading order.
inline std::string PdfText(const std::string& pdf, int first = 0, int last = 0) {
  std::string command = "pdftotext -enc UTF-8 -layout";
  if (first > 0) command += " -f " + std::to_string(first);
  if (last > 0) command += " -l " + std::to_string(last);
  command += " " + ShellQuote(pdf) + " - 2>/dev/null";
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
  pclose(pipe);
  return text;
}

inline int PdfPageCount(const std::string& pdf) {
  FILE* pipe = popen(("pdfinfo " + ShellQuote(pdf) + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return -1;
  char line[512];
  int pages = -1;
  while (fgets(line, sizeof line, pipe) != nullptr) {
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  }
  pclose(pipe);
  return pages;
}

// The text without blanks and line ends: the extractor spaces table columns
// and runs of blanks its own way.
inline std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\n' && c != '\t' && c != '\f' && c != '\r') out += c;
  }
  return out;
}

// Every piece appears in `text`, each after the one before it.
inline ::testing::AssertionResult InOrder(const std::string& text,
                                          const std::vector<std::string>& pieces) {
  const std::string flat = WithoutBlanks(text);
  std::size_t at = 0;
  for (const auto& piece : pieces) {
    const std::string wanted = WithoutBlanks(piece);
    const std::size_t found = flat.find(wanted, at);
    if (found == std::string::npos) {
      return ::testing::AssertionFailure()
             << "'" << piece << "' missing or out of order after offset " << at << " in:\n"
             << text;
    }
    at = found + wanted.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tallivo::testing
