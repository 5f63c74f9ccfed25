#pragma once
// tallivo-calc batch: the fees, the delay interest and the damages of every
// row of a CSV file, with the figures of the single commands.
//
//   tallivo-calc batch [INPUT.csv] [-o OUTPUT.csv] [--encoding gbk|utf-8]
//                      [--divorce-base L] [--personality-base R] [--pdf-dir DIR]
//                      [--data FILE | --built-in] [--fee-bases FILE | --defaults]
//
// The options are read by the commands' parser and readers (options.h); a
// command line the batch does not take is answered with its entry of the
// help. The cells are read by the commands' readers, and each stop comes out
// in the row's 错误 column in the batch's words for that column.
//
// Standard input and output stand in for a file that is not given or is
// "-". Each input row comes out once, in order, with its cells unchanged and
// the result columns after them; a row that cannot be computed says why in
// the last column. The output is UTF-8 with a byte-order mark and CRLF line
// ends. A file named with -o is written next to its final place and renamed
// over it only when the run gets to the end.
//
// The damages at the LPR take the publications of the data file the window
// reads (the per-user `set`), of FILE with --data, or only the built-in ones
// with --built-in; the file is read once per run. The fees take the fee
// settings of the window (the per-user set2), of FILE with --fee-bases, or
// the defaults with --defaults; --divorce-base and --personality-base
// override the bases.
//
// With --pdf-dir, every computed row also gets one PDF file in DIR, named
// after its 编号 (made safe as a file name; a repeated 编号 gets "-2", "-3"
// …), holding the calculation sheets of its figures: the fees, and with
// dates the delay interest, and with a rate option the damages.
#include <ostream>
#include <string>
#include <vector>

namespace tallivo::cli {

// `args` are the words after "batch". Returns 0 when every row computed, 1
// when some row has an error, 2 for bad usage, a file that cannot be read or
// written, or a CSV fault. The one-line summary and any fault go to `err`.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tallivo::cli
