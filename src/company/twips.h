#pragma once
// Sizes and positions of the company screens are kept in twips, as the screens
// were laid out; 15 twips make one pixel at 96 DPI.
namespace fc::company {

constexpr int twips(int t) {
  return t / 15;
}

}  // namespace fc::company
