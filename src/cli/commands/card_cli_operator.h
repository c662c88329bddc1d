#pragma once

#include "../cli_operator.h"

namespace quendal::cli {

// The operator of the card commands: as CliOperator, except that the offer
// to save what did not get back onto the controller is always taken, so a
// script never loses the controller's programs, parameters or registers.
class CardCliOperator final : public CliOperator {
public:
    using CliOperator::CliOperator;
    Answer question(const std::string& text, Buttons buttons, MessageIcon icon) override;
};

} // namespace quendal::cli
