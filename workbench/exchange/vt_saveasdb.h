#pragma once
// Network > Extras > Convert ##h to vtrdb: a header and data pair stored in
// the database form with the names of its row, column and level modes and
// its similarity flag; and the "Import Labels" dialog.
#include <string>

namespace vt {

// The dataset's levels into dbfilename(outputfn) with the mode names and
// simdissim (0 similarities, 1 dissimilarities); false after the load's or
// the store's own message.
bool saveasdb(const std::string& inputfn, const std::string& outputfn, const std::string& rowmode,
              const std::string& colmode, const std::string& levmode, int simdissim);

// The caller's part: an empty file box, "Row Labels" chosen; on OK the file
// and the dimension letter. False when cancelled.
bool askimportlabels(std::string& file, std::string& dimension);

}  // namespace vt
