#!/usr/bin/env python3
"""Lay out the text of 诉讼费用交纳办法 for the read-only "新办法" page.

Reads resources/regulation-published.md (the published wording, one paragraph
per line) and writes resources/regulation.txt: a plain UTF-8 text with the
order's title block, indented paragraphs, chapter headings set with an
ideographic space and lines broken at about 34 full-width characters.

Usage: scripts/make-regulation.py [SOURCE.md [OUTPUT.txt]]
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_SOURCE = ROOT / "resources" / "regulation-published.md"
DEFAULT_OUTPUT = ROOT / "resources" / "regulation.txt"

IDEO_SPACE = "\u3000"
INDENT = IDEO_SPACE * 2
LINE_WIDTH = 34  # in full-width character widths

TITLE = "诉讼费用交纳办法"
TITLE_LINE = " " * 12 + TITLE
ORDER_LINE = " " * 11 + "(国务院令第481号)"

# The order was signed by the Premier of the State Council at the time.
SIGNATURE = "总理" + IDEO_SPACE + "温家宝"
# Signature and date are set flush towards the right, ending this far in.
SIGN_COLUMN = 32

# Marks that must not begin a line; they are pulled back onto the line before.
NO_LINE_START = set("，。；：、）》」") | {")"}
# Opening marks that must not end a line; they are carried over to the next.
NO_LINE_END = set("《（「") | {"("}

INFO_END = "<!-- INFO END -->"
ARTICLE_RE = re.compile(r"^(第[一二三四五六七八九十百零]+条) (.*)$")
CHAPTER_RE = re.compile(r"^## (第[一二三四五六七八九十]+章) (.+)$")
ADOPTED_RE = re.compile(r"^(\d{4})年(\d{1,2})月(\d{1,2})日 国务院第(\d+)次常务会议通过$")
PROMULGATED_RE = re.compile(r"^(\d{4})年(\d{1,2})月(\d{1,2})日 中华人民共和国国务院令第(\d+)号公布$")
IN_FORCE_RE = re.compile(r"^(\d{4})年(\d{1,2})月(\d{1,2})日 施行$")

CN_DIGITS = "○一二三四五六七八九"


def char_width(ch):
    """Width of one character, in full-width units: ASCII counts as half."""
    return 0.5 if ord(ch) < 0x80 else 1.0


def text_width(text):
    return sum(char_width(ch) for ch in text)


def is_ascii_token_char(ch):
    """Characters of a run that should stay on one line: 2.5%, 1/3, 1000."""
    return ch.isascii() and (ch.isalnum() or ch in ".%/")


def wrap(paragraph, width=LINE_WIDTH):
    """Break one paragraph into lines of at most `width` full-width units.

    A break never falls inside a run of ASCII digits (unless the run starts
    the line), an opening mark never ends a line, and a closing mark that
    would start a line is kept at the end of the previous one, even if that
    line runs over.
    """
    lines = []
    rest = paragraph
    while text_width(rest) > width:
        # Longest prefix that fits.
        used = 0.0
        cut = 0
        while cut < len(rest) and used + char_width(rest[cut]) <= width:
            used += char_width(rest[cut])
            cut += 1
        # Do not split an ASCII number: move the break to before the run.
        if is_ascii_token_char(rest[cut - 1]) and is_ascii_token_char(rest[cut]):
            start = cut - 1
            while start > 0 and is_ascii_token_char(rest[start - 1]):
                start -= 1
            if start > 0 and rest[:start].strip(IDEO_SPACE):
                cut = start
        # Opening marks go with the text they open ...
        while cut > 1 and rest[cut - 1] in NO_LINE_END:
            cut -= 1
        # ... and closing marks with the text they close.
        while cut < len(rest) and rest[cut] in NO_LINE_START:
            cut += 1
        lines.append(rest[:cut])
        rest = rest[cut:]
    if rest:
        lines.append(rest)
    return lines


def chinese_year(year):
    return "".join(CN_DIGITS[int(d)] for d in str(year))


def chinese_number(n):
    """1..31 as written in a date: 八, 十二, 十九, 二十一, 三十."""
    tens, units = divmod(n, 10)
    text = ""
    if tens:
        text = ("" if tens == 1 else CN_DIGITS[tens]) + "十"
    if units:
        text += CN_DIGITS[units]
    return text


def chinese_date(year, month, day):
    return f"{chinese_year(year)}年{chinese_number(month)}月{chinese_number(day)}日"


def right_flush(text, column=SIGN_COLUMN):
    pad = int(column - text_width(text))
    return IDEO_SPACE * max(pad, 0) + text


def parse(source_text):
    """Split the published text into its promulgation facts and its body."""
    head, sep, body = source_text.partition(INFO_END)
    if not sep:
        raise SystemExit(f"no '{INFO_END}' marker in the source")
    facts = {}
    for raw in head.splitlines():
        line = raw.strip()
        if m := ADOPTED_RE.match(line):
            facts["adopted"] = tuple(int(x) for x in m.group(1, 2, 3))
            facts["session"] = int(m.group(4))
        elif m := PROMULGATED_RE.match(line):
            facts["signed"] = tuple(int(x) for x in m.group(1, 2, 3))
            facts["order"] = int(m.group(4))
        elif m := IN_FORCE_RE.match(line):
            facts["in_force"] = tuple(int(x) for x in m.group(1, 2, 3))
    missing = {"adopted", "session", "signed", "order", "in_force"} - facts.keys()
    if missing:
        raise SystemExit(f"promulgation block lacks: {', '.join(sorted(missing))}")
    paragraphs = [line.strip() for line in body.splitlines() if line.strip()]
    return facts, paragraphs


def layout(source_text):
    facts, paragraphs = parse(source_text)
    if f"第{facts['order']}号" not in ORDER_LINE:
        raise SystemExit("order number in the source does not match the title block")

    y, m, d = facts["adopted"]
    fy, fm, fd = facts["in_force"]
    note = (f"{INDENT}《{TITLE}》已经{y}年{m}月{d}日国务院第{facts['session']}次"
            f"常务会议通过，现予公布，自{fy}年{fm}月{fd}日起施行。")

    blocks = [
        [TITLE_LINE, ORDER_LINE],
        wrap(note),
        [right_flush(SIGNATURE)],
        [right_flush(chinese_date(*facts["signed"]))],
        [TITLE_LINE],
    ]
    for para in paragraphs:
        if m := CHAPTER_RE.match(para):
            blocks.append([m.group(1) + IDEO_SPACE + m.group(2)])
            continue
        if para.startswith("#"):
            raise SystemExit(f"unexpected heading in the body: {para}")
        if m := ARTICLE_RE.match(para):
            para = m.group(1) + IDEO_SPACE + m.group(2)
        blocks.append(wrap(INDENT + para))

    return "\n\n".join("\n".join(block) for block in blocks) + "\n"


def main(argv):
    source = Path(argv[1]) if len(argv) > 1 else DEFAULT_SOURCE
    output = Path(argv[2]) if len(argv) > 2 else DEFAULT_OUTPUT
    text = layout(source.read_text(encoding="utf-8"))
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(f"{output}: {text.count(chr(10))} lines")


if __name__ == "__main__":
    main(sys.argv)
