#pragma once

// The statistics of one subscribed exercise, loaded and read by the personal
// area; the hub only keeps it with its exercise.
struct StatisticsRecordSet
{
};
