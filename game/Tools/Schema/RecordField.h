// One saved field of a record kind: its name in the file, the member it is, and its value rule.
#pragma once

#include "Tools/Schema/ValueRule.h"

template <class Record, class Member>
struct RecordField {
    using RecordType = Record;
    using MemberType = Member;

    const char* name;
    Member Record::*member;
    ValueRule rule;

    constexpr RecordField(const char* name, Member Record::*member, ValueRule rule = ValueRule())
        : name(name), member(member), rule(rule) {}
};
