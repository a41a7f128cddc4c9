// The one description of a saved record kind: its fields in the order they are written, each with
// its value rule. It sits beside the record's class:
//     template <> struct RecordSchema<X> {
//         static constexpr auto fields = std::tuple{RecordField("a", &X::a), ...};
//     };
//     RAID_RECORD_JSON(X)
// and RecordCodec makes the JSON, the compact text, the change fingerprint and the load checks of it.
#pragma once

#include <tuple>

#include "Tools/Schema/RecordField.h"

template <class T>
struct RecordSchema;

template <class T>
concept DescribedRecord = requires {
    RecordSchema<T>::fields;
};
