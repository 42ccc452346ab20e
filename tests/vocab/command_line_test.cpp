// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's command line: help for the tool and each command, the version, usage errors.
#include <gtest/gtest.h>

#include "vocab_runner.h"

namespace vocab_test {
namespace {

// Compares the first line of each text in full and holds the other lines to their width only, so
// help can be reworded without touching this test.
TEST(CommandLine, HelpAndVersion) {
  struct Case {
    std::vector<std::string> args;
    // Without its newline.
    std::string firstLine;
  };
  // The row with --html shows that --help is answered after another option, even though build was
  // given no SOURCE.
  const Case cases[] = {
      {{"--help"}, "Usage: kelvaron-vocab COMMAND [OPTIONS]"},
      {{"build", "--help"}, "Usage: kelvaron-vocab build SOURCE [--dir DIR] [--language NAME]"},
      {{"build", "--html", "--help"}, "Usage: kelvaron-vocab build SOURCE [--dir DIR] [--language NAME]"},
      {{"export", "--help"}, "Usage: kelvaron-vocab export [--dir DIR | --course NAME]"},
      {{"check", "--help"}, "Usage: kelvaron-vocab check [--dir DIR | --course NAME]"},
      {{"--version"}, "kelvaron-vocab 3.0"},
  };
  for (const Case& c : cases) {
    // Takes the first and last argument, so each row needs at least one.
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const RunResult run = RunTool(c.args);
    EXPECT_EQ(run.status, 0);
    // Without a newline in the output, find gives npos and substr returns the whole text.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.firstLine);
    EXPECT_EQ(run.err, "");
    // Within the 80 columns the trainer needs.
    size_t start = 0;
    // Measures from one newline to the next, in bytes and without the newline: a line of 80
    // passes, one of 81 fails. Text after the last newline would not be measured.
    for (size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
      EXPECT_LE(end - start, 80u) << run.out.substr(start, end - start);
  }
  // The version as GNU programs state it, with the licence.
  EXPECT_NE(RunTool({"--version"}).out.find("\nLicense GPLv3+: GNU GPL version 3 or later "
                                             "<https://gnu.org/licenses/gpl.html>.\n"),
            std::string::npos);
}

// The hint in the second line names the command as soon as one is recognised: "merge" is unknown
// and so points to the general help, while a bad option of build points to the help of build.
TEST(CommandLine, UsageErrorsExitWithTwoAndPointToTheHelp) {
  struct Case {
    std::vector<std::string> args;
    // All of standard error, the hint included.
    std::string message;
  };
  // An option belongs to its command: --language and --strict are refused by export as unknown. A
  // bad value is answered with the list of values that would do, and --columns is checked as a
  // whole too, for a missing English, a name given twice and the number of columns.
  const Case cases[] = {
      {{}, "kelvaron-vocab: no command given\nTry 'kelvaron-vocab --help'.\n"},
      {{"merge"}, "kelvaron-vocab: unknown command merge\nTry 'kelvaron-vocab --help'.\n"},
      {{"build"}, "kelvaron-vocab: build needs a SOURCE word list\nTry 'kelvaron-vocab build --help'.\n"},
      {{"build", "a.tsv", "b.tsv"}, "kelvaron-vocab: build takes one SOURCE\nTry 'kelvaron-vocab build --help'.\n"},
      {{"build", "a.tsv", "--dir"}, "kelvaron-vocab: --dir needs a value\nTry 'kelvaron-vocab build --help'.\n"},
      {{"export", "--language", "x"}, "kelvaron-vocab: unknown option --language\nTry 'kelvaron-vocab export --help'.\n"},
      {{"check", "-v"}, "kelvaron-vocab: unknown option -v\nTry 'kelvaron-vocab check --help'.\n"},
      {{"build", "a.tsv", "--format", "xls"},
       "kelvaron-vocab: --format: \"xls\" is none of tsv, csv, flashcards, apkg, kvtml\nTry 'kelvaron-vocab build --help'.\n"},
      {{"build", "a.tsv", "--encoding", "koi8"},
       "kelvaron-vocab: --encoding: \"koi8\" is none of utf-8, latin1, cp1252\nTry 'kelvaron-vocab build --help'.\n"},
      {{"build", "a.tsv", "--columns", "foreign,gloss"},
       "kelvaron-vocab: --columns: \"gloss\" is no field; the fields are foreign, class, english, clue, def1, def2, "
       "tag, a language's name for the foreign word or the English, or - to skip a column\n"
       "Try 'kelvaron-vocab build --help'.\n"},
      {{"build", "a.tsv", "--columns", "foreign,-,class"},
       "kelvaron-vocab: --columns: no column for the English\nTry 'kelvaron-vocab build --help'.\n"},
      {{"build", "a.tsv", "--columns", "foreign,english,english"},
       "kelvaron-vocab: --columns: english is given 2 times\nTry 'kelvaron-vocab build --help'.\n"},
      {{"build", "a.tsv", "--columns", [] {
          // Two named columns and 999 skipped ones, one more than the limit in the message.
          std::string names = "foreign,english";
          for (int i = 0; i < 999; ++i) names += ",-";  // 1001 columns
          return names;
        }()},
       "kelvaron-vocab: --columns: more than 1000 columns\nTry 'kelvaron-vocab build --help'.\n"},
      {{"build", "a.tsv", "--fit=yes"}, "kelvaron-vocab: --fit takes no value\nTry 'kelvaron-vocab build --help'.\n"},
      {{"export", "--strict"}, "kelvaron-vocab: unknown option --strict\nTry 'kelvaron-vocab export --help'.\n"},
  };
  // One directory serves every row, because none may leave anything in it. No a.tsv is written
  // here either, so each error has to come from the arguments alone, before the source is opened.
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const RunResult run = RunTool(c.args, "", dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.message);
  }
  // Looked at once after all rows: had one of them created a file, it would still be here.
  EXPECT_TRUE(Snapshot(dir.path()).empty());
}

// Short and long options, a value after "=" or as the next argument, shortened long
// options, options on either side of the operands, and "--" before operands that start
// with a dash, as command-line programs read them.
TEST(CommandLine, ArgumentVectorsFollowTheCommonConventions) {
  // One command line with its exit status and output; a row with status 2 expects nothing on
  // standard output, so its firstLine is empty.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string firstLine;  // of standard output
    // All of standard error, empty when the command succeeds.
    std::string err;
  };
  // The hint depends on how far the command line was understood: the general one before a command
  // is known, otherwise that of the command.
  const std::string toolTry = "\nTry 'kelvaron-vocab --help'.\n";
  const std::string buildTry = "\nTry 'kelvaron-vocab build --help'.\n";
  const std::string checkTry = "\nTry 'kelvaron-vocab check --help'.\n";
  const std::string exportTry = "\nTry 'kelvaron-vocab export --help'.\n";
  // A shortened option works while one option alone fits it: "--di" is enough for check, but "--d"
  // fits four options of build and is refused with their names. Short options may be joined, so
  // "-hx" is -h and -x, and the unknown x wins over the help. For the same reason "-words.tsv" is
  // read as -w unless "--" comes before it. An option that needs a value takes the next argument
  // even if that starts with a dash, as "-Ido-" does. An unknown option is named without its
  // value, except "--=x", which has no name to show.
  const Case cases[] = {
      {{"-h"}, 0, "Usage: kelvaron-vocab COMMAND [OPTIONS]", ""},
      {{"help"}, 0, "Usage: kelvaron-vocab COMMAND [OPTIONS]", ""},
      {{"-h", "check"}, 0, "Usage: kelvaron-vocab COMMAND [OPTIONS]", ""},
      {{"-V"}, 0, "kelvaron-vocab 3.0", ""},
      {{"--vers"}, 0, "kelvaron-vocab 3.0", ""},
      {{"check", "-h"}, 0, "Usage: kelvaron-vocab check [--dir DIR | --course NAME]", ""},
      {{"build", "words.tsv", "-h"}, 0, "Usage: kelvaron-vocab build SOURCE [--dir DIR] [--language NAME]", ""},
      {{"export", "-V"}, 0, "kelvaron-vocab 3.0", ""},
      {{"check"}, 0, "ok: 3 words", ""},
      {{"check", "--dir=."}, 0, "ok: 3 words", ""},
      {{"check", "--dir", "."}, 0, "ok: 3 words", ""},
      {{"check", "--di", "."}, 0, "ok: 3 words", ""},
      {{"--", "check", "--dir", "."}, 0, "ok: 3 words", ""},
      {{"build", "--dir=dashed", "--", "-words.tsv"}, 0, "ok: 2 words written to dashed", ""},
      {{"build", "--language", "-Ido-", "--dir", "dashed", "--", "-words.tsv"}, 0, "ok: 2 words written to dashed", ""},
      {{"build", "-", "--dir", "piped"}, 0, "ok: 1 word written to piped", ""},
      {{"-x"}, 2, "", "kelvaron-vocab: unknown option -x" + toolTry},
      {{"--bogus", "check"}, 2, "", "kelvaron-vocab: unknown option --bogus" + toolTry},
      {{"--help=yes"}, 2, "", "kelvaron-vocab: --help takes no value" + toolTry},
      {{"export", "--bogus=1"}, 2, "", "kelvaron-vocab: unknown option --bogus" + exportTry},
      {{"export", "--=x"}, 2, "", "kelvaron-vocab: unknown option --=x" + exportTry},
      {{"--", "--help"}, 2, "", "kelvaron-vocab: unknown command --help" + toolTry},
      {{"check", "-hx"}, 2, "", "kelvaron-vocab: unknown option -x" + checkTry},
      {{"check", "--version=2"}, 2, "", "kelvaron-vocab: --version takes no value" + checkTry},
      {{"check", "--", "--dir"}, 2, "", "kelvaron-vocab: check takes no operands" + checkTry},
      {{"check", "--dir=.", "--dir"}, 2, "", "kelvaron-vocab: --dir needs a value" + checkTry},
      {{"build", "--d", "x", "words.tsv"}, 2, "",
       "kelvaron-vocab: --d is ambiguous: it could be --dir, --description, --deck or --dry-run" + buildTry},
      {{"build", "--h", "words.tsv"}, 2, "", "kelvaron-vocab: --h is ambiguous: it could be --html, --header or --help" + buildTry},
      {{"build", "-words.tsv"}, 2, "", "kelvaron-vocab: unknown option -w" + buildTry},
  };
  TempDir dir;
  // The three words that the check rows count. The rows run in this directory, so check finds them
  // with or without --dir, and the build rows that succeed write to "dashed" and "piped" instead,
  // which keeps the count at 3 whatever the order of the rows.
  ASSERT_EQ(BuildText(dir, "a\t\tone\nb\t\ttwo\nc\t\tthree\n").status, 0);
  // Two words here and one in the piped list, unlike the three above, so the count in each "ok"
  // line tells which source was read.
  WriteFile(dir / "-words.tsv", "d\t\tfour\ne\t\tfive\n");
  WriteFile(dir / "piped.tsv", "f\t\tsix\n");
  for (const Case& c : cases) {
    std::string shown;
    // Joins the arguments to a readable command line for the failure message.
    for (const std::string& arg : c.args) shown += " " + arg;
    SCOPED_TRACE("kelvaron-vocab" + shown);
    // Every row gets the piped list as standard input; "build -" is the one that has to read it,
    // and reports its 1 word.
    const RunResult run = RunTool(c.args, dir / "piped.tsv", dir.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.firstLine);
    EXPECT_EQ(run.err, c.err);
  }
}

// With nothing built, export stops at the first file it misses and puts the tool's name before the
// message, whereas check goes on and lists all three files without that name. Neither is a usage
// error, so the status is 1 and not 2, and the "." in the messages is the directory used when no
// --dir is given.
TEST(CommandLine, ExportAndCheckWithoutAVocabularySayWhatIsMissing) {
  TempDir dir;
  const RunResult exported = RunTool({"export"}, "", dir.path());
  EXPECT_EQ(exported.status, 1);
  EXPECT_EQ(exported.err, "kelvaron-vocab: KELDATA.KV3: not found in .\n");
  const RunResult checked = RunTool({"check"}, "", dir.path());
  EXPECT_EQ(checked.status, 1);
  // The faults belong on standard error; nothing that looks like a result may reach standard
  // output.
  EXPECT_EQ(checked.out, "");
  EXPECT_EQ(checked.err,
            "KELDATA.KV3: not found in .\nENGNDX.KV3: not found in .\nOSNDX.KV3: not found in .\n");
}

}  // namespace
}  // namespace vocab_test
