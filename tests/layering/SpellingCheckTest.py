#!/usr/bin/env python3
"""The one-form check over a tiny tree: an offence in a file the allow-list does not name
fails, a listed file that no longer offends fails, and a form a rule's own folders may
use passes."""
import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leaves no cache folder in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import spelling_check  # noqa: E402  (found through the path above)

SHOWN = 'QString title() { return LocalStringHook::localString(QStringLiteral("书架")); }\n'
ONE_FORM = 'QString title() { return localText(QStringLiteral("书架")); }\n'
REGISTERS = "void f()\n{\n    AppServiceCore::addCacheCleaner([] {});\n}\n"
INSTALLER = ("void A::installHooks()\n{\n    ApiHooks::setReloadUserInfoHandler([] {\n"
             "        A::reload();\n    });\n    AccountService::addSessionLossParticipant(stage, [] {});\n}\n")
TEXT_BOX = next(rule.what for rule in spelling_check.RULES if rule.name == "text-box")
RAW_ANSWER = next(rule.what for rule in spelling_check.RULES if rule.name == "raw-answer")


class Faults(unittest.TestCase):
    def faults(self, files, allow):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                file = pathlib.Path(root, path)
                file.parent.mkdir(parents=True, exist_ok=True)
                file.write_text(text, encoding="utf-8")
            return spelling_check.faults(pathlib.Path(root), allow)

    def test_cases(self):
        cases = [
            ("every file in the one form", {"src/wallet/A.cpp": ONE_FORM}, "", []),
            ("an offence in a file off the list",
             {"src/wallet/A.cpp": SHOWN}, "",
             ["src/wallet/A.cpp: shown-text: " + spelling_check.RULES[0].what]),
            ("an offence the list names", {"src/wallet/A.cpp": SHOWN}, "shown-text src/wallet/A.cpp\n", []),
            ("a listed file brought over to the one form",
             {"src/wallet/A.cpp": ONE_FORM}, "# today's places\nshown-text src/wallet/A.cpp\n",
             ["src/wallet/A.cpp: shown-text: listed, but uses the one form now (or is gone): "
              "take it off the allow-list"]),
            ("a listed file that is gone", {}, "shown-text src/wallet/Gone.cpp\n",
             ["src/wallet/Gone.cpp: shown-text: listed, but uses the one form now (or is gone): "
              "take it off the allow-list"]),
            ("a file listed for another rule only",
             {"src/wallet/A.cpp": SHOWN + "auto x = response.responseObject;\n"},
             "raw-answer src/wallet/A.cpp\n",
             ["src/wallet/A.cpp: shown-text: " + spelling_check.RULES[0].what]),
            ("the hook below the shell", {"src/foundation/values/A.cpp": SHOWN}, "", []),
            ("a raw log with its level on the statement's next line",
             {"src/download/A.cpp": 'void f()\n{\n    qInfo().noquote() << Q_FUNC_INFO\n'
                                    '            << "[INFO] paused";\n}\n'},
             "", ["src/download/A.cpp: log: " + spelling_check.RULES[1].what]),
            ("a raw log in the UI kit", {"src/platform/A.cpp": 'void f() { qDebug("%s [INFO] tap", where); }\n'},
             "", []),
            ("a Qt message without a level of its own",
             {"src/download/A.cpp": 'void f() { qWarning("no icon font"); }\nQString g() { return "[INFO]"; }\n'},
             "", []),
            ("a registration's definition is no registration",
             {"src/reader/A.cpp": "void ReaderShelf::install(ReaderShelf *shelf)\n{\n}\n"}, "", []),
            ("a registration outside the composition root",
             {"src/audio/A.cpp": REGISTERS, "src/app/Hooks.cpp": REGISTERS},
             "", ["src/audio/A.cpp: registration: " + spelling_check.RULES[3].what]),
            ("a service's installer that the composition root calls",
             {"src/audio/A.cpp": INSTALLER, "src/app/Hooks.cpp": "void installHooks()\n{\n    A::installHooks();\n}\n"},
             "", []),
            ("a service's installer that nothing in the composition root calls",
             {"src/audio/A.cpp": INSTALLER, "src/app/Hooks.cpp": "void installHooks()\n{\n}\n"},
             "", ["src/audio/A.cpp: registration: " + spelling_check.RULES[3].what]),
            ("a service that installs its own, beside its installer",
             {"src/audio/A.cpp": "A::A()\n{\n    AppServiceCore::addCacheCleaner([] {});\n}\n\n" + INSTALLER,
              "src/app/Hooks.cpp": "void installHooks()\n{\n    A::installHooks();\n}\n"},
             "", ["src/audio/A.cpp: registration: " + spelling_check.RULES[3].what]),
            ("a desktop text edit on a screen",
             {"src/wallet/A.cpp": "void f(QWidget *form) { auto *text = new QPlainTextEdit(form); }\n"},
             "", ["src/wallet/A.cpp: text-box: " + TEXT_BOX]),
            ("the text view's own editor in the UI kit",
             {"src/platform/A.cpp": "A::A() : m_editor(new QPlainTextEdit(this)) {}\n",
              "src/wallet/B.cpp": "void f(QPlainTextEdit *editor) { editor->setFocus(); }\n"},
             "", []),
            ("an answer's untyped data, a success range of one's own",
             {"src/audio/A.cpp": "QVariantList f(const ApiResponse &response) { return response.data.toList(); }\n",
              "src/audio/B.cpp": "void f(const std::optional<ApiResponse> &answer) { take(answer->data); }\n",
              "src/audio/C.cpp": "bool f(qint64 code) { return code >= 200 && code <= 204; }\n",
              "src/audio/D.cpp": "bool f(const ApiResponse &r) { return r.statusCode < 200 || r.statusCode > 204; }\n"},
             "", [f"src/audio/{name}.cpp: raw-answer: " + RAW_ANSWER for name in "ABCD"]),
            ("typed reads, streams of numbers and the request layer's own reads",
             {"src/audio/A.cpp": "QVariantList f(const ApiResponse &response) { return ApiEnvelope::dataList(response); }\n"
                                 "QByteArray g(const QByteArray &answer) { return answer.data(); }\n"
                                 "void h(QDebug d) { d << 200; }\n",
              "src/data/api/A.cpp": "bool f(qint64 code) { return code >= 200 && code <= 204; }\n"
                                    "QVariant g(const ApiResponse &response) { return response.data; }\n"},
             "", []),
            ("an unknown rule in the list", {}, "colour src/wallet/A.cpp\n",
             ['allow-list line 1: not "rule path" with a known rule: colour src/wallet/A.cpp']),
        ]
        for what, files, allow, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.faults(files, allow), expected)


if __name__ == "__main__":
    sys.exit(unittest.main())
