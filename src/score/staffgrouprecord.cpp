/*
 * Gives every default-constructed group its own random id, while copies share the id of their
 * source.
 */
#include "staffgrouprecord.h"

StaffGroupRecord::StaffGroupRecord() : id(QUuid::createUuid()) {}
