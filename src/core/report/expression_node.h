#pragma once
// The parsed form of a template expression, for the code that reads an
// expression as a whole (evaluating it, writing it as a spreadsheet formula).
#include <memory>
#include <string>
#include <vector>

namespace fc::core {

enum class Op { Number, Text, Name, Neg, Add, Sub, Mul, Div, Call };

struct ExprNode {
  Op op = Op::Number;
  double number = 0;
  std::string name;  // text, field or function (in lower case)
  std::vector<std::unique_ptr<ExprNode>> args;
};

}  // namespace fc::core
