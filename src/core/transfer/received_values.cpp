/*
 * Hands a received parameter or register set to its destination. List mode only appends to the
 * caller's list, when one is given, and leaves the transfer state, the flag and the document
 * alone. The other modes store the values, set the flag and open the document when the hook is
 * set; only Document mode without a time-out reports.
 */
#include "transfer/received_values.h"

#include "app/string_ids.h"
#include "app/string_table.h"
#include "transfer/transfer_context.h"

namespace quendal {

void ReceivedValues::deliver(TransferContext& context, std::vector<std::string> values,
                             ReadMode mode, std::vector<std::string>* list) const {
    context.op.progressEnd();
    context.op.statusText(StatusPane::Message, tr(sid::Ready));
    if (mode == ReadMode::List) {
        if (list)
            list->insert(list->end(), values.begin(), values.end());
        return;
    }
    context.state.receivedLines = std::move(values);
    receivedFlag = true;
    if (openDocument)
        openDocument();
    if (mode == ReadMode::Document && !context.link.timedOut)
        context.op.message(tr(doneMessageId), MessageIcon::Information);
}

} // namespace quendal
