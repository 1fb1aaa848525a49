/*
 * Both constructors draw a fresh random id; only the one taking a group links the staff through
 * groupId, which otherwise stays null.
 */
#include "staffrecord.h"

#include "score/staffgrouprecord.h"

StaffRecord::StaffRecord() : id(QUuid::createUuid()) {}

StaffRecord::StaffRecord(const StaffGroupRecord &group) : id(QUuid::createUuid()), groupId(group.id) {}
