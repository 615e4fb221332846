#!/usr/bin/perl
# Gives the NSIS uninstaller a description of its own. makensis copies setup's version resource into the
# uninstaller, whose FileDescription then ends in 설치 (setup), which Windows shows for it when it asks for
# an administrator and in Task Manager; here it ends in 제거 (removal). Both words are two UTF-16 units, so
# the resource keeps its size. The uninstaller checks itself on starting against the CRC-32 at its end, of
# every byte after its first 512 but the CRC's own: that is checked before and made again after.
# Usage: uninstaller_description.pl <uninstaller>  (makensis's !uninstfinalize)
use strict;
use warnings;

my $file = shift or die "usage: uninstaller_description.pl <uninstaller>\n";
open(my $in, '<:raw', $file) or die "$file: $!\n";
my $data = do { local $/; <$in> };
close $in;

my @table = map {
    my $c = $_;
    $c = $c & 1 ? ($c >> 1) ^ 0xEDB88320 : $c >> 1 for 1 .. 8;
    $c;
} 0 .. 255;
sub checksum {
    my $crc = 0xFFFFFFFF;
    $crc = ($crc >> 8) ^ $table[($crc ^ $_) & 0xFF] for unpack 'C*', substr($data, 512, length($data) - 516);
    return $crc ^ 0xFFFFFFFF;
}
checksum() == unpack('V', substr($data, -4)) or die "$file: no NSIS CRC at its end\n";

sub utf16 { return pack 'v*', @_ }
# The key, NUL-terminated, the padding to the value, then the value, which is to end in " 설치".
my $key = utf16(map { ord } split //, 'FileDescription') . utf16(0);
my @found;
for (my $at = index($data, $key); $at >= 0; $at = index($data, $key, $at + 1)) {
    push @found, $at if $at % 2 == 0;
}
@found == 1 or die "$file: " . scalar(@found) . " FileDescription keys, expected one\n";
my $value = $found[0] + length $key;
$value += 2 while substr($data, $value, 2) eq utf16(0);
my $end = $value;
$end += 2 while substr($data, $end, 2) ne utf16(0);
my $setup = utf16(0x20, 0xC124, 0xCE58);
substr($data, $end - length $setup, length $setup) eq $setup
    or die "$file: the FileDescription does not end in ' 설치'\n";
substr($data, $end - 4, 4) = utf16(0xC81C, 0xAC70);

substr($data, -4) = pack 'V', checksum();
open(my $out, '>:raw', $file) or die "$file: $!\n";
print $out $data or die "$file: $!\n";
close $out or die "$file: $!\n";
