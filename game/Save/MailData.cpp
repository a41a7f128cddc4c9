// One mail: an item sent to the player that waits to be taken, with its moment of expiry.
#include "Save/MailData.h"

void to_json(nlohmann::json& j, const std::shared_ptr<MailData>& p) {
    if (p)
        j = *p;
    else
        j = nullptr;
}

void from_json(const nlohmann::json& j, std::shared_ptr<MailData>& p) {
    if (j.is_null()) {
        p = nullptr;
        return;
    }
    auto value = std::make_shared<MailData>();
    j.get_to(*value);
    p = std::move(value);
}
