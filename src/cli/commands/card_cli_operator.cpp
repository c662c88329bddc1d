/*
 * Overrides question so that the card-backup rescue offer alone is answered Yes, whatever --yes
 * says. It is recognised by the translated text's prefix before %1, and the previous answer
 * setting is restored afterwards.
 */
#include "card_cli_operator.h"

#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal::cli {

Answer CardCliOperator::question(const std::string& text, Buttons buttons, MessageIcon icon) {
    const std::string rescue = tr(sid::CardBackupNotRestored);
    const std::string head = rescue.substr(0, rescue.find("%1"));
    if (!text.starts_with(head))
        return CliOperator::question(text, buttons, icon);
    const bool answerYes = answersYes();
    setAnswerYes(true);
    const Answer answer = CliOperator::question(text, buttons, icon);
    setAnswerYes(answerYes);
    return answer;
}

} // namespace quendal::cli
