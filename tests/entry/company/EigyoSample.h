#pragma once

// Offices for the review pictures and the benchmark of the list of offices (様式４).
namespace eigyosample {

// count offices, the first three with sample details, permits and sales areas.
void fillOffices(int count);

}  // namespace eigyosample
