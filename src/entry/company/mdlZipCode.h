#pragma once

#include <QString>

// Postal code → prefecture, city and street, from ZipCode.dat in the program folder (table tZipCode:
// ID, ZipCode, Prefecture, City, Street). The database is opened read-only for each lookup and
// closed after it; problems are told through the prompt service, titled "GetZipCodeToAddress".
namespace mdlZipCode {

// The full path of ZipCode.dat in the program folder.
QString ZipCodeFilePath();
// Whether the database engine is available.
bool DefaultWorkspace();

// The query key: the text's digits (full width too), at most 7; 3 digits get "0000" appended and 5
// digits "00", other lengths stay as they are. "〒100-0001" → "1000001", "100" → "1000000".
QString NormalizeZipCode(const QString &text);

// A street as the forms want it: the placeholder "以下に掲載がない場合" becomes empty, a remark in
// parentheses (full or half width) is cut off with everything after it.
QString CleanStreet(const QString &street);

// True when a row was found; then the outputs hold its prefecture, city and cleaned street (a Null
// prefecture or city leaves that output as it was, a Null street empties it). On False every output
// is left as it was.
bool GetZipCodeToAddress(const QString &zipCode, QString &prefecture, QString &city, QString &street);

}  // namespace mdlZipCode
