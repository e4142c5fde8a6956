#pragma once

// A company and its application form (様式１) filled with sample data, for the review pictures and
// the benchmark.
namespace sinseisample {

void fillRecords();

}  // namespace sinseisample
