#pragma once

#include <QString>

// Help. The help of this program is a set of HTML pages in the folder "help" of the program folder:
// "mokuji.htm" is the contents page, "<context id>.htm" the page of a topic. A missing page opens
// nothing, as a missing help file always did.
namespace basHtmlHelp {

// The page of a context id (the contents page for 0 and below), whether it exists or not.
QString HelpPage(int contextId);
// Opens the contents page. helpFile names the old help file and is not needed here.
void ShowHelpContents(const QString &helpFile = QStringLiteral("pem80.CHM"));
// Opens the page of the topic; 0 and below open the contents.
void ShowHelpTopic(int contextId, const QString &helpFile = QStringLiteral("pem80.CHM"));

}  // namespace basHtmlHelp
