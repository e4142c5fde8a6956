#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The checks a typed file name goes through before the program's own file dialogs write or copy a
// file in their folder: characters a name cannot hold, the extension, and the questions and
// messages about names that are taken. Every dialog that lets the user type a file name uses these,
// so that no typed name leaves its folder and nothing is overwritten unasked.
namespace FileNameRules {

// The first character of name that a file name cannot hold (* ? ; : / \ | < >); a null QChar when
// there is none. Both separators are among them, so a checked name never leaves its folder.
QChar ForbiddenCharacter(const QString &name);
// "' c 'はファイル名で使用することはできません。"
QString ForbiddenCharacterMessage(QChar c);

// name with extension (".qns", ".stn") appended unless its last four characters are the extension
// in any letter case.
QString WithExtension(const QString &name, const QString &extension);
// The rule of the copy commands: the extension is appended also to a name shorter than five
// characters ("a.qn" becomes "a.qn.qns", a bare ".qns" becomes ".qns.qns").
QString CopyName(const QString &name, const QString &extension);

// path + " ファイルは既に存在します。" + line break + "上書きしますか?"
QString OverwriteQuestion(const QString &path);
// Asks OverwriteQuestion (Yes and No, titled "ファイル保存"); true for Yes.
bool AskOverwrite(const QString &path);

// A name chosen in the system's save chooser, given its extension as WithExtension does. The chooser
// asked about overwriting the name it returned only; when the extension changed the name and that
// file exists, the question is asked here. An empty text when the user refused.
QString FinalChosenName(const QString &chosen, const QString &extension);

// The save buttons of the program's own save dialogs: the typed name trimmed, checked (empty,
// forbidden characters), given its extension and put into folder (which ends with a separator);
// when something of that name exists the user is asked before it is replaced. Returns the path to
// write, or an empty text when the dialog is to stay open (after its message).
QString CheckSaveName(const QString &typed, const QString &folder, const QString &extension);

// "同じファイル名が存在します。ファイル名を変更して下さい　"
QString DuplicateNameMessage();
// Whether folder holds an entry of that name in any letter case.
bool NameTaken(const QString &folder, const QString &name);

// The copy commands of the open dialogs: the name given the copy rule's extension, refused (after
// its message) when it holds a forbidden character or names an entry that exists in folder or in
// listed, in any letter case. Returns the accepted name, or an empty text when the user is to be
// asked again.
QString CheckCopyName(const QString &entered, const QString &folder, const QStringList &listed,
                      const QString &extension);

}  // namespace FileNameRules
