#pragma once

#include <QString>

namespace mdlcnvCode {

// The qualification code (有資格区分コード) shown beside position 1 to 118 of the qualification
// list of the technical-staff breakdown; an empty text for any other position and for 46, which
// has no code. Codes 20-32 have two digits, the others three.
QString GetSikakuCode(int position);

}  // namespace mdlcnvCode
