#pragma once

// A write past the file-size limit then fails like one on a full disk, and is
// reported as such, instead of ending the program with a signal.
void FailWritesPastFileSizeLimit();
