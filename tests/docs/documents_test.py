#!/usr/bin/env python3
"""The README, the man page and docs/diagnostics.md say the same: one firmware routine, one
list of messages and reports. Whichever of them changes, the others must follow."""
import re
import unittest
from fractions import Fraction

import documents


class DocumentsAgree(unittest.TestCase):
    def test_the_man_page_prints_the_readmes_firmware_routine(self):
        self.assertEqual(documents.man_routine(), documents.readme_routine())

    # A reader who compares the quoted plan with the installed one sees the same lines, in
    # the same order, "..." where a quotation leaves some out.
    def test_the_example_plan_is_quoted_as_it_is(self):
        plan = documents.read("examples/bands.txt").splitlines()
        man = [example for example in documents.man_examples() if example[0].startswith("clock=")]
        readme = [[line[4:] for line in block.strip("\n").splitlines()]
                  for block in re.findall(r"(?:^(?: {4}.*)?\n)+", documents.read("README.md"),
                                          re.MULTILINE) if block.lstrip().startswith("clock=")]
        quotations = [("vfotables.1", man), ("README.md", readme[:1])]
        for name, found in quotations:
            with self.subTest(document=name):
                self.assertEqual(len(found), 1, "no quotation of the example plan")
                parts = documents.quoted_parts(found[0])
                self.assertEqual(parts[0], plan[:len(parts[0])], "not the plan's first lines")
                at = len(parts[0])
                for part in parts[1:]:
                    starts = [i for i in range(at, len(plan)) if plan[i:i + len(part)] == part]
                    self.assertTrue(starts, f"not lines of the plan: {part}")
                    at = starts[0] + len(part)

    def test_the_routine_restores_pclath_and_guards_the_page(self):
        routine = "\n".join(documents.readme_routine())
        self.assertIn("pagesel $", routine)
        self.assertRegex(routine, r"if \(min_table >> 8\) != \(\(min_table \+ \.32\) >> 8\)")

    def test_the_readmes_step_word_example_is_the_firmwares_step(self):
        readme = documents.read("README.md")
        example = re.search(r"STEP_WORD = round\((\d+) × 2\^32 ÷ (\d+)\) = round\(([\d.]+)\) = (\d+)",
                            readme)
        self.assertTrue(example, "README.md: no worked example of STEP_WORD")
        step, clock, quotient, word = example.groups()
        exact = Fraction(int(step) * 2**32, int(clock))
        self.assertEqual(quotient, f"{float(exact):.{len(quotient.split('.')[1])}f}")
        self.assertEqual(int(word), round(exact))
        made = re.search(r"The step is then (\d+) × (\d+) ÷ 2\^32 = ([\d.]+) Hz", readme)
        self.assertEqual(made.group(1, 2), (word, clock))
        decimals = len(made.group(3).split(".")[1])
        self.assertEqual(made.group(3), f"{float(Fraction(int(word) * int(clock), 2**32)):.{decimals}f}")
        firmware = documents.read("examples/firmware/vfo.asm")
        self.assertTrue(re.search(rf"#define STEP_WORD \.{word}\n", firmware),
                        f"examples/firmware/vfo.asm: STEP_WORD is not .{word}, the README's example")
        self.assertIn(f"`#define STEP_WORD .{word}`", readme)

    # The table of words is where each sentence is declared; docs/diagnostics.md lists its
    # rows as they are, in its order, so that a word changed on one side only is caught.
    def test_diagnostics_md_lists_the_table_of_words_row_for_row(self):
        table = [(form, severity, example)
                 for _, severity, form, example in documents.message_table()]
        listed = documents.diagnostics_md_message_rows()
        self.assertGreater(len(table), 50, "src/core/messages.def: rows not read")
        for i in range(max(len(table), len(listed))):
            declared = table[i] if i < len(table) else None
            shown = listed[i] if i < len(listed) else None
            self.assertEqual(shown, declared,
                             f"row {i + 1}: docs/diagnostics.md (first) and src/core/messages.def "
                             "(second) differ")

    # The man page quotes the common messages, each as the table's example says it.
    def test_the_man_page_quotes_the_table_of_words(self):
        examples = [row[3] for row in documents.message_table()]
        for message in documents.man_messages():
            with self.subTest(message=message):
                message = re.sub(r"^vfotables: ", "", message)
                self.assertTrue(documents.found_in(message, examples),
                                "in the man page's DIAGNOSTICS, not an example in "
                                "src/core/messages.def")

    # docs/diagnostics.md lists every message; the man page, like the README, the common ones.
    def test_the_man_page_lists_the_messages_of_diagnostics_md(self):
        listed = documents.diagnostics_md_messages()
        examples = documents.diagnostics_md_examples()
        self.assertTrue(listed or examples, "docs/diagnostics.md lists no messages")
        man = documents.man_messages()
        for message in man:
            with self.subTest(message=message):
                self.assertTrue(documents.found_in(message, listed + examples),
                                "in the man page's DIAGNOSTICS, not in docs/diagnostics.md")
        for message in listed:
            with self.subTest(message=message):
                told = documents.found_in(message, man + examples) or any(
                    documents.found_in(part, [message]) for part in man)
                self.assertTrue(told, "in docs/diagnostics.md, not in the man page's DIAGNOSTICS")

    def test_every_diagnostic_shown_as_an_example_is_listed(self):
        listed = documents.diagnostics_md_messages() + documents.diagnostics_md_examples()
        listed += documents.man_messages()
        shown = documents.quoted_diagnostics("README.md", documents.read("README.md"))
        shown += documents.quoted_diagnostics(
            "vfotables.1", "\n".join(map(documents.roff_text, documents.man_section("DIAGNOSTICS"))))
        self.assertTrue(shown, "no example diagnostic in the README or the man page")
        for place, message in shown:
            with self.subTest(place=place):
                self.assertTrue(documents.found_in(message, listed), "not in docs/diagnostics.md")

    def test_the_man_page_names_every_report_of_diagnostics_md(self):
        man = " ".join(map(documents.roff_text, documents.man_section("DIAGNOSTICS")))
        reports = re.findall(r"^\| `(E\w+)` `([^`]+)\.` \|", documents.read("docs/diagnostics.md"),
                             re.MULTILINE)
        self.assertTrue(reports, "docs/diagnostics.md lists no reports")
        for kind, text in reports:
            with self.subTest(report=text):
                self.assertIn(kind, man)
                self.assertIn(re.sub(r" N$", "", text), man)


if __name__ == "__main__":
    unittest.main()
