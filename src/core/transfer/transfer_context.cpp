#include "transfer/transfer_context.h"

#include "app/string_ids.h"
#include "app/string_table.h"

namespace quendal {

bool TransferContext::interfaceOpen() {
    if (link.mode == ConnectionMode::Serial && !link.portOpen) {
        op.message(tr(sid::InterfaceNotOpen), MessageIcon::Error);
        return false;
    }
    return true;
}

} // namespace quendal
