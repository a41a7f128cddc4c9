// The mailbox: mails in order of arrival; expired ones are dropped on each check.
#include "Save/MailDataList.h"

#include <algorithm>
#include <functional>

#include "Tools/Util/TimeHelper.h"

namespace {

// Keeps the mailbox in arrival order by appending at the back; both expiry checks share this sweep
// and differ only in whether TimeHelper or the caller supplies the time.
void RemoveExpired(std::vector<std::shared_ptr<MailData>>& mails, const std::function<int64_t()>& now) {
    std::vector<std::shared_ptr<MailData>> expired;
    for (auto& mail : mails)
        if (mail && mail->endTime > 0 && mail->endTime < now()) expired.push_back(mail);
    // Erasing waits until the scan ends, because it would invalidate that loop's iterators. A mail
    // with endTime 1000 survives at 1000 and goes at 1001.
    for (auto& mail : expired) mails.erase(std::find(mails.begin(), mails.end(), mail));
}

}  // namespace

void MailDataList::AddMailData(std::shared_ptr<MailData> mailData) {
    mailDataList.push_back(std::move(mailData));
}

// Does nothing when the pointer is not in the list.
void MailDataList::RemoveMailData(const std::shared_ptr<MailData>& mailData) {
    auto found = std::find(mailDataList.begin(), mailDataList.end(), mailData);
    if (found != mailDataList.end()) mailDataList.erase(found);
}

void MailDataList::CheckMailData() {
    RemoveExpired(mailDataList, [] { return TimeHelper::Get13bitTime(); });
}

void MailDataList::CheckMailData(int64_t nowMilliseconds) {
    RemoveExpired(mailDataList, [nowMilliseconds] { return nowMilliseconds; });
}
