#!/usr/bin/env python3
"""The run-output blocks of the READMEs (scripts/answers.py readmes) on a README and answer
files of their own: the lines each selector takes, a block edited by hand found by the check
and rewritten by the update, and the selectors that cannot be served refused by name."""
import contextlib
import io
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import answers  # noqa: E402

README = """# Example

Text before.

<!-- answers ball
screen first /Step #/ +1
screen last /Step #/
PRINT.txt 2 /Power/
PRINT.txt all /Life/
-->
```text
stale
```
<!-- end answers -->

Text after.
"""

EXPECTED = """```text
 Step #   0 a
 Step #   1 b

 Step #   3 d

 Power 2

 Life 1
 Life 2
```"""


def main():
    failures = []

    def expect(cond, what):
        if not cond:
            failures.append(what)

    with tempfile.TemporaryDirectory() as root:
        ans = os.path.join(root, "answers", "ball")
        os.makedirs(ans)
        with open(os.path.join(ans, "screen"), "w") as f:
            f.write(" Step #   0 a\n Step #   1 b   \n Step #   2 c\n Step #   3 d\n")
        with open(os.path.join(ans, "PRINT.txt"), "w") as f:
            f.write("\f Power 1\n Power 2  \n Life 1\n Life 2\n")
        os.makedirs(os.path.join(root, "examples", "ball"))
        readme = os.path.join(root, "examples", "ball", "README.md")
        with open(readme, "w") as f:
            f.write(README)
        answers.ROOT, answers.ANSWERS = root, os.path.join(root, "answers")
        answers.readme_files = lambda: [readme]
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            stale = answers.readmes(check=True)
            written = answers.readmes(check=False)
            again = answers.readmes(check=True)
        with open(readme) as f:
            text = f.read()
        expect(stale == 1, "the check passes a block that differs from its answer files")
        expect(written == 0 and again == 0, "the check fails on the block just written")
        expect(EXPECTED in text, "the block holds other lines than its selectors take:\n" + text)
        expect(text.startswith("# Example\n\nText before.") and text.endswith("Text after.\n"),
               "the text around the block changed")

        # Selectors that cannot be served are refused, naming what is wrong.
        for selector, words in [("screen first /Nothing/", "matches"), ("screen 9 /Step #/", "not 9"),
                                ("SOL3 last /x/", "no answer file"), ("screen best /x/", "is not FILE")]:
            try:
                answers.select("ball", selector, "README.md:1")
                failures.append(f"'{selector}' served")
            except ValueError as e:
                expect(words in str(e), f"'{selector}': {e}")
        with open(readme, "w") as f:
            f.write(README.replace("answers ball", "answers no-such-case"))
        with contextlib.redirect_stdout(io.StringIO()):
            expect(answers.readmes(check=True) == 1, "a block of an unknown case passes")
        with open(readme, "w") as f:
            f.write("# Example without a block\n")
        with contextlib.redirect_stdout(io.StringIO()):
            expect(answers.readmes(check=True) == 1, "an example README without a block passes")

    for f in failures:
        print("FAIL:", f)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
